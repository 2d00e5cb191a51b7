# options: --all-screens
# The try-on room from the street's sign: a top beyond the new player's level (4) is tried on and
# recoloured, nothing asks to be bought, and "back" returns to the street.
wait 2
drag 300 420 100 420 0.3
wait 1
tap-image street/entry_wardrobe.png
wait 1
expect-image scene_bg/bar_bg.png
tap-image avatar/female/items_icon/top/icon_top_4.png
wait 0.5
# The second colour swatch of the colour bar.
tap 222 432
wait 0.5
expect-no-text Buy
shot wardrobe_try_on.png
tap-image general/back_00.png
wait 1
expect-image street/entry_wardrobe.png
