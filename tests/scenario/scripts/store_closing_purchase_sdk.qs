# A pack tapped while the store slides out after the back key must not start a purchase whose
# connecting popup outlives the store: nothing could end it and the player would be locked out.
# The taps and back key after it reach the street again, and no "Connecting..." is left.
wait 2
tap-image topbar/add_00.png 1
wait 5
back
tap-image iap/iap_coin_lv1.png
wait 10
tap 160 240
wait 1
tap 160 300
wait 1
back
wait 30
clock +120
wait 5
expect-no-text Connecting...
