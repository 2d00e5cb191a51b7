# In the home closet the player recolours her own hair and keeps the look: confirming costs one
# energy point. The relaunch sees the point still spent (a point takes six minutes to come back).
wait 2
tap-image general/street_mark.png 1
wait 3
expect-text 5/5
tap-image home/closet_00.png
wait 1
tap-image closet/icon_hair_00.png
wait 0.5
tap-image avatar/female/items_icon/hair/icon_hair_1.png
wait 0.5
tap-image closet/closet_colour_select_icon.png 3
wait 0.5
tap-image closet/closet_00.png
wait 1
expect-text 4/5
expect-no-text 5/5
expect-image home/closet_00.png
