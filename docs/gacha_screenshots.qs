# The gacha's pictures for the documentation: the machine mid-spin and the prize it gave.
wait 2
drag 300 420 20 420 0.5
wait 1
drag 300 420 20 420 0.5
wait 1
drag 300 420 20 420 0.5
wait 1
drag 300 420 20 420 0.5
wait 1
tap-image general/street_mark.png 1
wait 3
shot gacha_start.png
tap-text Start
wait 1
tap-image minigame/gacha/fashion_fotune_contrl_middle.png
wait 1.2
shot gacha_spinning.png
wait 4
shot gacha_prize.png
quit
