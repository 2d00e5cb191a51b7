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
# Along the street to the cash machine, where the welcome bonus bubble hangs (the drags start
# below the doors, which would take the touch).
drag 300 420 40 420 0.5
wait 1
drag 300 420 40 420 0.5
wait 1.5
tap-image general/welcome_reward_hints.png
wait 1
shot town_double_bonus.png
back
wait 1
tap-image general/setting_button_00.png
wait 1
shot town_settings.png
quit
