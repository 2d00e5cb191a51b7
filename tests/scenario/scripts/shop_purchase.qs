# Scroll to the first shop, enter it, choose the bottoms and a skirt, see it tried on, buy it for
# its 350 coins and go back to the street, which is still where it was left.
wait 2
drag 300 300 40 300 0.5
wait 1.5
tap-image general/street_mark.png 1
wait 2
expect-image scene_bg/shop_1.png
tap-image closet/icon_bottom_00.png
wait 0.5
tap-image avatar/female/items_icon/bottom/icon_bottom_2.png
wait 0.5
expect-text Buy
expect-text 15000
tap-text Buy
wait 1
expect-sound sound/sfx/generic_click.mp3
expect-text Do you want to buy this item?
tap-text Yes
wait 1
expect-text 14650
expect-no-text 15000
tap-image general/back_00.png
wait 2
expect-image scene_bg/street_2.png
expect-no-text Do you want to buy this item?
expect-text 14650
