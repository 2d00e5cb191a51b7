# After the relaunch the point is still spent, on the street and at home (tests/home/HomeRelaunchTest.cpp
# reads the kept hair colour from the saved profile).
wait 2
expect-text 4/5
tap-image general/street_mark.png 1
wait 3
expect-text 4/5
