# The new name is on the plate after a relaunch.
wait 2
tap-image general/street_mark.png 1
wait 3
expect-text MiaRose_20
expect-no-text Quillora
