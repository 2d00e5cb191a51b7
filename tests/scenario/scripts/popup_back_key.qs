# A popup opened once the splash has asked for the town comes up with the open sound, the back key closes it with the
# close sound, and nothing of it is left on screen.
wait 1.5
test-popup
wait 0.5
expect-text Test popup
expect-sound sound/sfx/popup_open.mp3
back
wait 0.5
expect-no-text Test popup
expect-sound sound/sfx/popup_close.mp3
