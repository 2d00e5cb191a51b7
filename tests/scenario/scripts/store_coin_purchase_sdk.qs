# The store opened from the status bar on the main street: the desk stand-in's packs fill it, the
# smallest coin pack (100) is bought through the real bridge, and since a new player's first
# purchase falls in the welcome bonus it is credited twice: the reward popup says so and the
# status bar shows the new balance. The desk answers in real time while frames run as fast as
# they can, so the waits after each request are generous.
wait 2
expect-text 15000
tap-image topbar/add_00.png 1
wait 5
expect-image iap/atm_popup01.png
expect-image iap/iap_coin_lv6.png
tap-image iap/iap_coin_lv1.png
wait 5
expect-text You earned
expect-text +200
expect-text 15200
