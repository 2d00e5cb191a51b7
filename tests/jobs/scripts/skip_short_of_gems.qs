# Run on a profile with 2 gems: finishing the three-minute second job at once costs 4, so the gem
# shortfall opens and the job runs on.
wait 2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
wait 0.5
tap-image general/street_mark.png 1
wait 2
tap 276 285
wait 0.5
tap-image task/skip_00.png
wait 1
expect-text Finish this job right now with gems?
tap-text Yes
wait 1
expect-text Not enough gems. Get more?
expect-image task/time_bar.png
quit
