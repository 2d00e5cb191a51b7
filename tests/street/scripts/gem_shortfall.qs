# Run on a profile of level 6 with 5 gems: buying the bottoms that cost 6 gems opens the gem
# shortfall popup instead, and the balance stays.
wait 2
drag 300 300 40 300 0.5
wait 1.5
tap-image general/street_mark.png 1
wait 2
tap-image closet/icon_bottom_00.png
wait 0.5
tap-image avatar/female/items_icon/bottom/icon_bottom_5.png
wait 0.5
tap-text Buy
wait 1
tap-text Yes
wait 1
expect-text Not enough gems. Get more?
expect-no-text Not enough coins. Get more?
expect-text 15000
quit
