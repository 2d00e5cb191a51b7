# options: --all-screens
# The club door leads to the floors: floor 2 is locked below level 10 and cannot be entered;
# floor 1 shows a boyfriend, one cheers (500 coins, +5 %) and four flirts (5 gems, +20 % each)
# bring him to 85 %, a fifth flirt fills him to 100 % (never more) and opens the invitation,
# and "Yes" makes him the boyfriend at home.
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
wait 1.2
expect-image scene_bg/club_floor_bg.png
expect-image club/bf_f1.png
expect-no-text LV: 10
tap-text 2
wait 0.2
expect-image club/bf_f2.png
expect-text LV: 10
expect-image general/icon_lock01.png
tap-text Enter
wait 1.2
expect-image club/bf_f2.png
tap-text COMING SOON
wait 0.2
expect-image club/coming_tier.png
expect-no-text LV: 10
tap-text 1
wait 0.2
tap-text Enter
wait 1
expect-image club/love_bar.png
expect-text 0:
expect-text -500
expect-text -5
tap-image club/cheers.png
wait 0.1
expect-sound sound/sfx/plusPercentages.mp3
expect-text 5:
expect-text 14500
tap-image club/flirt.png
wait 0.1
tap-image club/flirt.png
wait 0.1
tap-image club/flirt.png
wait 0.1
tap-image club/flirt.png
wait 0.1
expect-text 85:
expect-text 80
expect-no-text Invite a boyfriend home and he will bring you presents!
tap-image club/flirt.png
wait 0.5
expect-text 100:
expect-text 75
expect-sound sound/sfx/100percent.mp3
expect-text Invite a boyfriend home and he will bring you presents!
tap-text Yes
wait 0.5
expect-no-text Invite a boyfriend home and he will bring you presents!
quit
