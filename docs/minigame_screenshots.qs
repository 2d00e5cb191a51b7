# options: --all-screens
# The screens the shipped street has no door for, reached by their signs on the pavement.
wait 2
drag 300 420 100 420 0.3
wait 1
tap-image street/entry_wardrobe.png
wait 1
tap-image avatar/female/items_icon/top/icon_top_4.png
wait 0.5
tap 222 432
wait 0.5
shot wardrobe.png
tap-image general/back_00.png
wait 1
drag 300 420 20 420 0.3
wait 1
drag 300 420 20 420 0.3
wait 1
tap-image street/entry_runway.png
wait 1
shot runway_order.png
tap-text start
wait 2
tap 54 117
wait 0.5
shot runway_pass.png
tap-text Back
wait 1
drag 300 420 90 420 0.3
wait 1
shot street_minigame_signs.png
tap-image street/entry_luckydraw.png
wait 1
tap-text Scroll 1
tap-text Scroll 2
tap-text Scroll 3
wait 0.9
shot luckydraw.png
tap-text Back
wait 1.5
drag 300 420 20 420 0.3
wait 1
tap-image street/entry_cardgame.png
wait 1
tap 50 388
wait 0.4
tap 123 289
wait 0.5
shot cardgame.png
quit
