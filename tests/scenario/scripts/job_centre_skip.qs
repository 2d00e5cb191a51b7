# Finishing a running job with gems: "No" keeps it running and costs nothing, "Yes" takes the
# price of that moment and pays the whole wage at once. The back key leaves the screen and the
# question as they are: only the back button and the answers close them.
wait 2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
wait 0.5
tap-image general/street_mark.png 1
wait 2
back
wait 1
expect-image scene_bg/job_center_bg.png
# The second row: the three-minute job of 5 gems.
tap 276 285
wait 0.5
tap-image task/skip_00.png
wait 1
expect-text Finish this job right now with gems?
back
wait 0.5
expect-text Finish this job right now with gems?
tap-text No
wait 1
expect-no-text Finish this job right now with gems?
expect-image task/time_bar.png
expect-text 100
# A minute and a half in, the price has fallen to 2 gems.
clock +90
wait 0.5
tap-image task/skip_00.png
wait 1
tap-text Yes
wait 1
expect-text You earned
expect-text 98
expect-text 15250
