# The same data an hour later: the first job's collection window closed while the game was shut,
# so it shows expired; the other two finished while it was shut and wait to be collected.
wait 2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
drag 310 300 10 300 0.2
wait 0.5
tap-image general/street_mark.png 1
wait 2
expect-text Expired
expect-text Collect
expect-no-text Start
# Clearing the expired job pays nothing; collecting the second row's job pays its 250 coins.
tap-text Expired
wait 0.5
expect-text 15000
tap 230 286
wait 1
expect-text 15250
quit
