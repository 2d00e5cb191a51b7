# options: --all-screens
# The lucky draw from the street's sign: each reel starts on its own "Scroll" and, pressed again,
# comes to rest on a whole picture some turns later, the slowest last; "Back" leads to the street.
wait 2
drag 300 420 20 420 0.3
wait 1
drag 300 420 20 420 0.3
wait 1
drag 300 420 20 420 0.3
wait 1
drag 300 420 20 420 0.3
wait 1
tap-image street/entry_luckydraw.png
wait 1
expect-image minigame/luckydraw/lucky01A.png
tap-text Scroll 1
tap-text Scroll 2
tap-text Scroll 3
wait 1
shot luckydraw_spinning.png
tap-text Scroll 1
tap-text Scroll 2
tap-text Scroll 3
wait 6
shot luckydraw_rested.png
tap-text Back
wait 2
# Back on the street where it was left.
expect-image street/entry_luckydraw.png
