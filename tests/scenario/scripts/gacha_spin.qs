# A new player walks to the fashion fortune, spins once with the 100 gems she starts with, sees the
# reel stop and the prize, and is shown the gem shortfall when she pulls again with none left.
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
expect-image minigame/gacha/lucky_draw_machine.png
expect-text Devoved Ivizoru
expect-text Spin the machine for a chance to win exclusive fashion items!
tap-text Start
wait 0.7
expect-no-text Devoved Ivizoru
expect-text 100
tap-image minigame/gacha/fashion_fotune_contrl_middle.png
wait 0.1
expect-sound sound/sfx/MachineStick.mp3
expect-no-text 100
wait 0.6
expect-sound sound/sfx/pinball_slot_spinning_loop.mp3
expect-no-text You earned
# Pulling again while the reel runs does nothing.
tap-image minigame/gacha/fashion_fotune_contrl_middle.png
wait 4.5
expect-text You earned
expect-sound sound/sfx/pinball_slot_win.mp3
dump gacha_prize.json
tap 160 240
wait 0.7
expect-text Devoved Ivizoru
tap-text Start
wait 0.7
tap-image minigame/gacha/fashion_fotune_contrl_middle.png
wait 0.7
expect-text Not enough gems. Get more?
tap-text Later
wait 0.7
expect-no-text Not enough gems. Get more?
expect-no-text You earned
tap-image general/back_00.png
wait 2
expect-image scene_bg/street_5.png
