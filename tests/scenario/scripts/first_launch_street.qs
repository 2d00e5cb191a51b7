# A first launch goes from the splash to the main street: the street, the new player's coins and
# gems in the status bar, the avatar and the door markers.
wait 2
expect-image scene_bg/street_1.png
expect-image general/street_mark.png
expect-text 15000
expect-text 100
