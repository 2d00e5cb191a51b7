# Back at the gacha after a relaunch: the machine greets again and a pull without the gems of a
# spin falls short.
wait 1.5
drag 300 420 20 420 0.3
wait 0.4
drag 300 420 20 420 0.3
wait 0.4
drag 300 420 20 420 0.3
wait 0.4
drag 300 420 20 420 0.3
wait 0.8
tap-image general/street_mark.png 1
wait 2
expect-text Devoved Ivizoru
tap-text Start
wait 0.7
tap-image minigame/gacha/fashion_fotune_contrl_middle.png
wait 0.7
expect-text Not enough gems. Get more?
quit
