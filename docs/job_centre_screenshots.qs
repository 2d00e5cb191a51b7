# The job centre's pictures for the documentation: a new player's first job finished and waiting
# to be collected beside the second one running and the third locked; then, after an hour away,
# the first job expired beside the second one idle again.
wait 2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
wait 0.5
tap-image general/street_mark.png 1
wait 2
tap 276 155
wait 0.5
clock +61
wait 0.5
tap 276 285
wait 0.5
clock +40
wait 1
shot job_centre.png
tap-image task/close_00.png
wait 1
tap-text Yes
wait 1
clock +3600
wait 1.5
shot job_centre_expired.png
quit
