# After the relaunch: still one point short, and the home closet opens on the kept hair colour.
wait 2
expect-text 4/5
tap-image general/street_mark.png 1
wait 3
expect-text 4/5
