# Run on a profile of level 10: from the street into the job centre, start the first three jobs,
# see a fourth refused with the message, and close the game a minute later with the first job
# finished and waiting to be collected.
wait 2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
wait 0.5
tap-image general/street_mark.png 1
wait 2
expect-image scene_bg/job_center_bg.png
# The start buttons of the three rows in sight, top to bottom.
tap 276 155
wait 0.3
tap 276 285
wait 0.3
tap 276 415
wait 0.5
expect-no-text Start
# Up the list: the fourth and fifth jobs come into sight, and either is one too many.
drag 200 420 200 160 1
wait 1
tap-text Start
wait 1
expect-text You can work at most three jobs at a time. Finish one first!
tap-text OK
wait 1
expect-no-text You can work at most three jobs at a time. Finish one first!
clock +70
wait 0.5
quit
