# Walks to the gacha and spins once: the run the kill test interrupts. The spin is paid and saved
# at the pull, so the run may end soon after it.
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
tap-text Start
wait 0.7
tap-image minigame/gacha/fashion_fotune_contrl_middle.png
wait 0.5
expect-sound sound/sfx/MachineStick.mp3
quit
