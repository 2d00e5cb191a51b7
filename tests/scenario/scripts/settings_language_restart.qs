# Choosing German in the settings asks first; "No" keeps English on the language page, "Yes"
# restarts at the main street, where the settings now speak German.
wait 2
tap-image general/setting_button_00.png
wait 1
tap-text English
wait 0.5
tap-text Deutsch
wait 1
expect-text The game will restart in the new language. Continue?
tap-text No
wait 1
expect-no-text The game will restart in the new language. Continue?
expect-text Deutsch
tap-text Deutsch
wait 1
tap-text Yes
wait 3
expect-image scene_bg/street_1.png
tap-image general/setting_button_00.png
wait 1
expect-text Musik
expect-text Deutsch
