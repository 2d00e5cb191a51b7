# options: --all-screens
# The runway from the street's sign. The order of the pinned clock's second (read from a dump of
# this same screen) is 1 1 2 2 3 4 4 3. A whole round pressed right, in the middle of each pass's
# crossing of the target zone, gives eight ticks; the next round, with a wrong camera, a cross;
# "Back" returns to the street.
wait 2
drag 300 420 20 420 0.3
wait 1
drag 300 420 20 420 0.3
wait 1
drag 300 420 20 420 0.3
wait 1
tap-image street/entry_runway.png
wait 1
expect-image minigame/runway/order_of_cameras_bar.png
expect-image minigame/runway/cam_icon_4.png 2
expect-no-image minigame/runway/cam_icon_4.png 3
tap-text start
expect-no-image minigame/runway/order_of_cameras_bar.png
wait 2
tap 54 117
wait 2.98
tap 54 117
wait 2.98
tap 268 144
wait 2.98
tap 268 144
wait 2.98
tap 69 450
wait 2.98
tap 253 437
wait 2.98
tap 253 437
wait 2.98
tap 69 450
wait 0.5
expect-image minigame/runway/tick_00.png 8
expect-no-image minigame/runway/tick_01.png
shot runway_round.png
# The eighth pass ends: the answers go and a new order is shown.
wait 1
expect-no-image minigame/runway/tick_00.png
expect-image minigame/runway/order_of_cameras_bar.png
# That order is 1 1 3 4 2 2 4 3: camera 2 in the first pass is wrong.
tap-text start
wait 2
tap 268 144
wait 0.3
expect-image minigame/runway/tick_01.png
expect-no-image minigame/runway/tick_00.png
tap-text Back
wait 1
expect-image street/entry_runway.png
