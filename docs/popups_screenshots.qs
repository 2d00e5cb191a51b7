# The town's popups for the documentation: the welcome double bonus from its bubble over the cash
# machine, and the settings (the drags start below the doors, which would take the touch).
wait 2
drag 300 420 40 420 0.5
wait 1
drag 300 420 40 420 0.5
wait 1
drag 300 420 40 420 0.5
wait 1
drag 300 420 40 420 0.5
wait 1.5
tap-image general/welcome_reward_hints.png
wait 1
shot town_double_bonus.png
back
wait 1
tap-image general/setting_button_00.png
wait 1
shot town_settings.png
quit
