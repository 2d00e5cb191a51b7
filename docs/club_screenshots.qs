# options: --all-screens
# The club's pictures for the documentation: the floor
# chooser, a floor mid-flirt, and, once he is invited, the boyfriend's presents and the list.
wait 2
drag 315 300 5 300 0.2
wait 0.3
drag 315 300 5 300 0.2
wait 0.3
drag 315 300 5 300 0.2
wait 0.3
drag 315 300 5 300 0.2
wait 0.3
drag 315 300 5 300 0.2
wait 0.3
drag 315 300 5 300 0.2
wait 0.3
drag 315 300 5 300 0.2
wait 0.3
tap-image general/street_mark.png 1
wait 2
shot club_floor_chooser.png
tap-text Enter
wait 2
tap-image club/cheers.png
wait 0.5
tap-image club/flirt.png
wait 0.4
shot club_floor_mid_flirt.png
wait 1
tap-image club/flirt.png
wait 1
tap-image club/flirt.png
wait 1
tap-image club/flirt.png
wait 1
tap-image club/flirt.png
wait 1
tap-text Yes
wait 2
open-popup BfGiftPopup
wait 1
tap-text Collect
wait 1.5
tap 160 240
wait 1
shot club_gift_popup.png
tap-image general/close_00.png
wait 1
open-popup BfListPopop
wait 1
shot club_boyfriend_list.png
quit
