# The home and the cover shoot for the documentation: the room, its closet on the hair, and a
# cover with the girl posing on it.
wait 2
tap-image general/street_mark.png 1
wait 3
shot home_room.png
tap-image home/closet_00.png
wait 1
tap-image closet/icon_hair_00.png
wait 0.5
tap-image avatar/female/items_icon/hair/icon_hair_1.png
wait 0.5
tap-image closet/closet_colour_select_icon.png 3
wait 0.5
shot home_closet.png
tap-image general/back_00.png
wait 1
tap-image home/photo_00.png
wait 1
tap-image cover/photo_select_00.png
wait 1
shot cover_strip.png
tap-image cover/photo_04.png
wait 0.5
tap-image cover/photo_select_00.png
wait 1
tap-image cover/take_photo_00.png
wait 1
shot cover_photo.png
quit
