# From the street into the job centre: start the first job, come back when its minute is over,
# collect the wage and see the coins rise in the status bar and the reward popup,
# then go back to the street, which is still where it was left.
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
expect-sound sound/bgm/Quillora_JobCenter.mp3
expect-text Flyer Girl
expect-text mins
expect-text LV
expect-text 15000
# The start button of the top row.
tap 276 155
wait 0.5
expect-image task/time_bar.png
expect-image task/skip_00.png
expect-no-text Collect
clock +61
wait 0.5
expect-image task/job_bg_b.png
tap-text Collect
wait 1
expect-text You earned
expect-text 15120
expect-no-text 15000
tap 160 240
wait 1
expect-no-text You earned
tap-image general/back_00.png
wait 2
expect-image scene_bg/street_7.png
expect-no-text Flyer Girl
expect-text 15120
