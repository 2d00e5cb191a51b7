# options: --all-screens
# The card game from the street's sign: the deal of the pinned clock's second, solved pair by pair
# (the faces were read from a dump of this same deal), until all sixteen cards are face up; then
# "Back" to the street. A wrong pair first turns back and its cards can be played again.
wait 2
drag 300 420 20 420 0.3
wait 1
drag 300 420 20 420 0.3
wait 1
drag 300 420 20 420 0.3
wait 1
drag 300 420 20 420 0.3
wait 1
drag 300 420 20 420 0.3
wait 1
tap-image street/entry_cardgame.png
wait 1
expect-image minigame/cardgame/card_cover.png
# A wrong pair: both are shown, then both turn face down again.
tap 50 388
wait 0.4
tap 50 289
wait 0.4
expect-image minigame/cardgame/card_02.png
expect-image minigame/cardgame/card_04.png
wait 1.5
expect-no-image minigame/cardgame/card_02.png
expect-no-image minigame/cardgame/card_04.png
# Every pair in turn.
tap 270 289
wait 0.4
tap 270 191
wait 0.4
tap 50 388
wait 0.4
tap 124 191
wait 0.4
tap 50 289
wait 0.4
tap 50 191
wait 0.4
tap 50 92
wait 0.4
tap 124 388
wait 0.4
tap 196 388
wait 0.4
tap 196 92
wait 0.4
tap 196 289
wait 0.4
tap 196 191
wait 0.4
tap 124 289
wait 0.4
tap 124 92
wait 0.4
tap 270 388
wait 0.4
tap 270 92
wait 0.4
wait 1.5
expect-no-image minigame/cardgame/card_cover.png
expect-image minigame/cardgame/card_01.png
expect-image minigame/cardgame/card_02.png
expect-image minigame/cardgame/card_04.png
expect-image minigame/cardgame/card_06.png
expect-image minigame/cardgame/card_07.png
expect-image minigame/cardgame/card_08.png
shot cardgame_solved.png
tap-text Back
wait 2
# Back on the street where it was left.
expect-image street/entry_cardgame.png
