# options: --all-screens
# After the invitation the home shows him with the gift button; the first
# present is collected there, and the boyfriend button of the menu bar opens his list, where the
# leave button sends him away.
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
expect-image scene_bg/club_floor_bg.png
expect-image club/bf_f1.png
expect-no-text LV: 10
tap-text 2
wait 0.2
expect-image club/bf_f2.png
expect-text LV: 10
expect-image general/icon_lock01.png
tap-text Enter
wait 2
expect-image club/bf_f2.png
tap-text COMING SOON
wait 0.2
expect-image club/coming_tier.png
expect-no-text LV: 10
tap-text 1
wait 0.2
tap-text Enter
wait 2
expect-image club/love_bar.png
expect-text 0:
expect-text -500
expect-text -5
tap-image club/cheers.png
wait 0.5
expect-sound sound/sfx/plusPercentages.mp3
expect-text 5:
expect-text 14500
tap-image club/flirt.png
wait 0.5
tap-image club/flirt.png
wait 0.5
tap-image club/flirt.png
wait 0.5
tap-image club/flirt.png
wait 1.5
expect-text 85:
expect-text 80
expect-no-text Invite a boyfriend home and he will bring you presents!
tap-image club/flirt.png
wait 1
expect-text 100:
expect-text 75
expect-sound sound/sfx/100percent.mp3
expect-text Invite a boyfriend home and he will bring you presents!
tap-text Yes
wait 2
expect-no-text Invite a boyfriend home and he will bring you presents!
wait 3
expect-image scene_bg/home_bg.png
expect-image home/gift_00.png
tap-image home/gift_00.png
wait 1
expect-image home/bf_ui/gift_title.png
tap-text Collect
wait 1.5
expect-text You earned
tap 160 240
wait 1
expect-text Finish now
tap-image general/close_00.png
wait 1
tap-image home/bf_00.png
wait 1
expect-text Ethan
tap-image home/bf_ui/bf_list_leave00.png
wait 1.5
expect-no-text Ethan
