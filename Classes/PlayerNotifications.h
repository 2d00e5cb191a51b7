#pragma once

// Names of the notifications about the player's state: the profile posts the status update and
// the level-up, and takes rewards posted to it; every screen that shows or pays the player uses
// these names, so a misspelt one does not compile.
extern const char* const PLAYER_STATUS_UPDATE_NOTIFICATION;
extern const char* const PLAYER_LEVEL_UP_NOTIFICATION;
extern const char* const REWARD_NOTIFICATION;
// Posted by the boyfriend list when the boyfriend at home changes.
extern const char* const BFLISTCELL_INVITE_NOTIFICATION;
