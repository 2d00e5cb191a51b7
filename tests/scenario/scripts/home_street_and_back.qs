# The home door of the street leads to the player's room: the menu bar slides in with the closet
# and the camera, her name is on the name plate; the back button returns to the street.
wait 2
tap-image general/street_mark.png 1
wait 3
expect-image scene_bg/home_bg.png
expect-text Quillora
expect-image home/closet_00.png
expect-image home/photo_00.png
# No boyfriend at home yet: no gift box, and the boyfriend list is not on the bar.
expect-no-image home/gift_00.png
expect-no-image home/bf_00.png
tap-image home/hide_menu.png
wait 1
expect-image home/menu.png
tap-image home/menu.png
wait 1
expect-image home/closet_00.png
tap-image general/back_00.png
wait 3
expect-image scene_bg/street_1.png
