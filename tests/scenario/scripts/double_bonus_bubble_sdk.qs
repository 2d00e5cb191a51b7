# On a new player's first day the street's bubble advertises the double bonus; a store purchase
# is credited twice and the bubble goes away. The drags start below the doors, which would take
# the touch.
wait 2
drag 300 420 40 420 0.5
wait 1
drag 300 420 40 420 0.5
wait 1
drag 300 420 40 420 0.5
wait 1.5
expect-image general/welcome_reward_hints.png
expect-text Double bonus!
tap-image topbar/add_00.png 1
wait 1
tap-image iap/iap_coin_lv1.png
wait 1
expect-text +200
expect-text 15200
expect-no-text Double bonus!
