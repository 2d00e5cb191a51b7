# Without --all-screens the club door keeps the shipped game's message and leads nowhere.
wait 2
drag 310 300 10 300 0.3
wait 0.5
drag 310 300 10 300 0.3
wait 0.5
drag 310 300 10 300 0.3
wait 0.5
drag 310 300 10 300 0.3
wait 0.5
drag 310 300 10 300 0.3
wait 0.5
drag 310 300 10 300 0.3
wait 0.5
drag 310 300 10 300 0.3
wait 0.5
drag 310 300 10 300 0.3
wait 0.5
wait 1
tap-image general/street_mark.png 1
wait 1
expect-text Coming soon!
tap-text OK
wait 1
expect-no-text Coming soon!
expect-image scene_bg/street_8.png
