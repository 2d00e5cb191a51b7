# From the home's camera to the cover shoot: choose the beach cover from the strip, take the
# photo (the flash), save it into the album and find the PNG there; back returns to the home.
wait 2
tap-image general/street_mark.png 1
wait 3
tap-image home/photo_00.png
wait 1
expect-image cover/photo_01_bg.png
tap-image cover/photo_select_00.png
wait 1
tap-image cover/photo_02.png
wait 0.5
expect-image cover/photo_02_bg.png
expect-image cover/photo_02_fg.png
tap-image cover/photo_select_00.png
wait 1
tap-image cover/take_photo_00.png
wait 1
expect-sound sound/sfx/CameraShutter.mp3
expect-image cover/save_photo_00.png
expect-image cover/post_on_fb_00.png
expect-no-image cover/take_photo_00.png
tap-image cover/save_photo_00.png
wait 1
expect-text Your photo has been saved to the album.
expect-file album/photo_*.png
tap-text OK
wait 1
expect-image cover/take_photo_00.png
tap-image general/back_00.png
wait 2
expect-image scene_bg/home_bg.png
