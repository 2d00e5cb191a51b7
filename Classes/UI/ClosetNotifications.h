#pragma once

// Names of the notifications the closet and its cells post; the screens hosting a closet observe
// them by these names.
extern const char* const CLOSET_CATEGORY_SELECTED_NOTIFICATION;
extern const char* const CLOSET_CATEGORY_SHOULD_ZOOM_IN_NOTIFICATION;
extern const char* const CLOSET_CATEGORY_SHOULD_ZOOM_OUT_NOTIFICATION;
extern const char* const CLOSET_CATEGORY_DRESS_OFF_NOTIFICATION;
extern const char* const CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION;
extern const char* const CLOSET_SELECT_COLOR_NOTIFICATION;
extern const char* const CLOSET_LAYER_ZOOM_PRESSED_NOTIFICATION;
extern const char* const CLOSET_LAYER_CONFIRM_PRESSED_NOTIFICATION;
extern const char* const CLOSET_ITEM_BUY_PRESSED_NOTIFICATION;
