# Without the services SDK the store cannot be reached: instead of a connecting popup that would
# never go away, the player is told at once and can close the store again.
wait 2
tap-image topbar/add_00.png 1
wait 1
expect-no-text Connecting...
expect-text The store can't be reached right now. Please try again later.
tap-text OK
wait 1
tap-image general/close_00.png
wait 1
expect-no-text The store can't be reached right now. Please try again later.
expect-text 15000
