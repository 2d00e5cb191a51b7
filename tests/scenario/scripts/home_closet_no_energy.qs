# Keeping an outfit costs one energy point each time: with none left the closet offers the refill
# instead and stays open; declining and going back leaves the energy at nothing and the outfit as
# it was kept.
wait 2
tap-image general/street_mark.png 1
wait 3
tap-image home/closet_00.png
wait 1
tap-image closet/closet_00.png
wait 1
expect-text 4/5
tap-image home/closet_00.png
wait 1
tap-image closet/closet_00.png
wait 1
expect-text 3/5
tap-image home/closet_00.png
wait 1
tap-image closet/closet_00.png
wait 1
expect-text 2/5
tap-image home/closet_00.png
wait 1
tap-image closet/closet_00.png
wait 1
expect-text 1/5
tap-image home/closet_00.png
wait 1
tap-image closet/closet_00.png
wait 1
expect-text 0/5
tap-image home/closet_00.png
wait 1
tap-image closet/closet_00.png
wait 1
# The refill popup offers a full bar (5/5) for 40 gems.
expect-text 5/5
expect-text 40
expect-text 0/5
tap-text No
wait 1
expect-no-text 5/5
expect-image closet/closet_00.png
tap-image general/back_00.png
wait 1
expect-no-image closet/closet_00.png
expect-image home/closet_00.png
expect-text 0/5
