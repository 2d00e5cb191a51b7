# Without the services SDK (offline) a post cannot go out: the player is told at once and stays
# on her photo, free to save it instead.
wait 2
tap-image general/street_mark.png 1
wait 3
tap-image home/photo_00.png
wait 1
tap-image cover/take_photo_00.png
wait 1
tap-image cover/post_on_fb_00.png
wait 1
expect-no-text Connecting...
expect-text Connection failed. Please try again later.
tap-text OK
wait 1
tap-image cover/save_photo_00.png
wait 1
expect-text Your photo has been saved to the album.
expect-file album/photo_*.png
