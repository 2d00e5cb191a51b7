# The town's pictures for the documentation, taken along the first purchase of a new player.
wait 2
shot town_street.png
drag 300 300 40 300 0.5
wait 1.5
tap-image general/street_mark.png 1
wait 2
tap-image closet/icon_bottom_00.png
wait 0.5
tap-image avatar/female/items_icon/bottom/icon_bottom_2.png
wait 0.5
shot town_shop_closet.png
tap-text Buy
wait 1
tap-text Yes
wait 1
tap-image general/back_00.png
wait 2
shot town_bought_outfit.png
# On along the street, dragging the sky (a touch that starts on a door does not scroll): the
# first door mark on screen is then the second boutique's.
drag 300 150 20 150 1
wait 1.5
drag 300 150 20 150 1
wait 1.5
tap-image general/street_mark.png 1
wait 2
shot town_shop2.png
quit
