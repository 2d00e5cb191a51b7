# Customer support through the desk services: the stand-in opens and ends its support takeover
# at once, as the SDK does when the player leaves its page, so the connecting popup goes away
# without the 30-second wait and no message claims the connection failed.
wait 2
tap-image general/setting_button_00.png
wait 1
tap-text "Customer support"
expect-text Connecting...
wait 1
expect-no-text Connecting...
expect-no-text Connection failed. Please try again later.
expect-text "Customer support"
