# Posting the photo through the desk stand-in: the player is logged in on the way, the upload
# succeeds and she is told; the photo handed over is the writable directory's snap.png. The desk
# answers in real time, so the wait after the post is generous.
wait 2
tap-image general/street_mark.png 1
wait 3
tap-image home/photo_00.png
wait 1
tap-image cover/take_photo_00.png
wait 1
tap-image cover/post_on_fb_00.png
wait 4
expect-file snap.png
expect-text Your photo has been shared on Facebook!
tap-text OK
wait 1
expect-image cover/post_on_fb_00.png
expect-no-text Connecting...
