# Without --all-screens the club door keeps the shipped game's message and leads nowhere.
wait 2
drag 315 300 5 300 0.2
wait 0.3
drag 315 300 5 300 0.2
wait 0.3
drag 315 300 5 300 0.2
wait 0.3
drag 315 300 5 300 0.2
wait 0.3
drag 315 300 5 300 0.2
wait 0.3
drag 315 300 5 300 0.2
wait 0.3
drag 315 300 5 300 0.2
wait 0.3
tap-image general/street_mark.png 1
wait 0.5
expect-text Coming soon!
tap-text OK
wait 0.5
expect-no-text Coming soon!
expect-image scene_bg/street_8.png
