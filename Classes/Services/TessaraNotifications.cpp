/*
 * Defines the names under which the SDK's events are announced to the game. Each text is
 * "TessaraCallBack_" followed by the middle of the constant's name in camel case, so
 * TESSARA_FACEBOOK_DID_LOGIN_NOTIFICATION holds "TessaraCallBack_facebookDidLogin". A const at
 * namespace scope is private to its file unless an earlier declaration says extern, so the header
 * must come before these definitions for other files to link to them.
 */
#include "Classes/Services/TessaraNotifications.h"

// Both the pointer and the text are const, and the value is set at compile time, so static
// initialisers elsewhere can use these names without depending on initialisation order.
const char* const TESSARA_PREVIOUS_CRASH_DID_DETECT_NOTIFICATION = "TessaraCallBack_previousCrashDidDetect";
const char* const TESSARA_FACEBOOK_DID_LOGIN_NOTIFICATION = "TessaraCallBack_facebookDidLogin";
const char* const TESSARA_FACEBOOK_DID_LOGOUT_NOTIFICATION = "TessaraCallBack_facebookDidLogout";
// Cancelling a login has a name apart from the session failure below, so code that waits for a
// login to end needs both.
const char* const TESSARA_FACEBOOK_DID_CANCEL_LOGIN_NOTIFICATION = "TessaraCallBack_facebookDidCancelLogin";
const char* const TESSARA_FACEBOOK_SESSION_DID_FAIL_WITH_ERROR_NOTIFICATION =
    "TessaraCallBack_facebookSessionDidFailWithError";
// API calls have a response and a failure name but no cancel name; dialogs below have all three.
const char* const TESSARA_FACEBOOK_API_RESPONSE_NOTIFICATION = "TessaraCallBack_facebookApiResponse";
const char* const TESSARA_FACEBOOK_API_DID_FAIL_NOTIFICATION = "TessaraCallBack_facebookApiDidFail";
const char* const TESSARA_FACEBOOK_DIALOG_RESPONSE_NOTIFICATION = "TessaraCallBack_facebookDialogResponse";
const char* const TESSARA_FACEBOOK_DIALOG_DID_FAIL_NOTIFICATION = "TessaraCallBack_facebookDialogDidFail";
const char* const TESSARA_FACEBOOK_DIALOG_DID_CANCEL_WITH_CARGO_NOTIFICATION =
    "TessaraCallBack_facebookDialogDidCancelWithCargo";
// Package queries and product queries have separate pairs of names, so listening for one does not
// cover the other.
const char* const TESSARA_PRODUCT_PACKAGES_QUERY_DID_COMPLETE_NOTIFICATION =
    "TessaraCallBack_productPackagesQueryDidComplete";
const char* const TESSARA_PRODUCT_PACKAGES_QUERY_DID_FAIL_NOTIFICATION = "TessaraCallBack_productPackagesQueryDidFail";
const char* const TESSARA_PRODUCTS_QUERY_DID_COMPLETE_NOTIFICATION = "TessaraCallBack_productsQueryDidComplete";
const char* const TESSARA_PRODUCTS_QUERY_DID_FAIL_NOTIFICATION = "TessaraCallBack_productsQueryDidFail";
// A purchase can end under three names: complete, fail or cancel. Restore has only the first two.
const char* const TESSARA_PRODUCT_PURCHASE_DID_COMPLETE_NOTIFICATION = "TessaraCallBack_productPurchaseDidComplete";
const char* const TESSARA_PRODUCT_PURCHASE_DID_FAIL_NOTIFICATION = "TessaraCallBack_productPurchaseDidFail";
const char* const TESSARA_PRODUCT_PURCHASE_DID_CANCEL_NOTIFICATION = "TessaraCallBack_productPurchaseDidCancel";
const char* const TESSARA_PRODUCT_RESTORE_DID_COMPLETE_NOTIFICATION = "TessaraCallBack_productRestoreDidComplete";
const char* const TESSARA_PRODUCT_RESTORE_DID_FAIL_NOTIFICATION = "TessaraCallBack_productRestoreDidFail";
// Received messages are split by kind, with a name of its own for untyped ones; there is no common
// name that covers all four.
const char* const TESSARA_PRODUCT_MESSAGE_DID_RECEIVE_NOTIFICATION = "TessaraCallBack_productMessageDidReceive";
const char* const TESSARA_TEXT_MESSAGE_DID_RECEIVE_NOTIFICATION = "TessaraCallBack_textMessageDidReceive";
const char* const TESSARA_PUSH_MESSAGE_DID_RECEIVE_NOTIFICATION = "TessaraCallBack_pushMessageDidReceive";
const char* const TESSARA_UNTYPED_MESSAGE_DID_RECEIVE_NOTIFICATION = "TessaraCallBack_untypedMessageDidReceive";
// The request to start and the request to end are separate from load and dismiss, so do not treat
// them as the same moment.
const char* const TESSARA_TAKEOVER_DID_REQUEST_START_NOTIFICATION = "TessaraCallBack_takeoverDidRequestStart";
const char* const TESSARA_TAKEOVER_DID_LOAD_NOTIFICATION = "TessaraCallBack_takeoverDidLoad";
const char* const TESSARA_TAKEOVER_DID_FAIL_NOTIFICATION = "TessaraCallBack_takeoverDidFail";
const char* const TESSARA_TAKEOVER_DID_DISMISS_NOTIFICATION = "TessaraCallBack_takeoverDidDismiss";
const char* const TESSARA_TAKEOVER_DID_REQUEST_END_NOTIFICATION = "TessaraCallBack_takeoverDidRequestEnd";
const char* const TESSARA_BANNER_AD_DID_INIT_NOTIFICATION = "TessaraCallBack_bannerAdDidInit";
const char* const TESSARA_BANNER_AD_DID_LOAD_NOTIFICATION = "TessaraCallBack_bannerAdDidLoad";
const char* const TESSARA_BANNER_AD_DID_FAIL_NOTIFICATION = "TessaraCallBack_bannerAdDidFail";
const char* const TESSARA_BANNER_AD_DID_DISMISS_NOTIFICATION = "TessaraCallBack_bannerAdDidDismiss";
// Backup and restore each have a complete and a fail name; a conflict is a fifth name and belongs
// to neither pair.
const char* const TESSARA_APP_STATE_BACKUP_DID_COMPLETE_NOTIFICATION = "TessaraCallBack_appStateBackupDidComplete";
const char* const TESSARA_APP_STATE_BACKUP_DID_FAIL_NOTIFICATION = "TessaraCallBack_appStateBackupDidFail";
const char* const TESSARA_APP_STATE_RESTORE_DID_COMPLETE_NOTIFICATION = "TessaraCallBack_appStateRestoreDidComplete";
const char* const TESSARA_APP_STATE_RESTORE_DID_FAIL_NOTIFICATION = "TessaraCallBack_appStateRestoreDidFail";
const char* const TESSARA_APP_STATE_DID_CONFLICT_NOTIFICATION = "TessaraCallBack_appStateDidConflict";
// Complete, cancel and fail are separate endings, while pause has its own name and is not one of
// them.
const char* const TESSARA_DOWNLOAD_DID_START_NOTIFICATION = "TessaraCallBack_downloadDidStart";
const char* const TESSARA_DOWNLOAD_PROGRESS_DID_CHANGE_NOTIFICATION = "TessaraCallBack_downloadProgressDidChange";
const char* const TESSARA_DOWNLOAD_DID_PAUSE_NOTIFICATION = "TessaraCallBack_downloadDidPause";
const char* const TESSARA_DOWNLOAD_DID_COMPLETE_NOTIFICATION = "TessaraCallBack_downloadDidComplete";
const char* const TESSARA_DOWNLOAD_DID_CANCEL_NOTIFICATION = "TessaraCallBack_downloadDidCancel";
const char* const TESSARA_DOWNLOAD_DID_FAIL_NOTIFICATION = "TessaraCallBack_downloadDidFail";
const char* const TESSARA_NETWORK_DID_CHANGE_STATUS_NOTIFICATION = "TessaraCallBack_networkDidChangeStatus";
const char* const TESSARA_NEW_APP_VERSION_IS_AVAILABLE_NOTIFICATION = "TessaraCallBack_newAppVersionIsAvailable";
// These two report the outcome of registering for pushes; a push that arrives uses the push
// message name above.
const char* const TESSARA_PUSH_NOTIFICATION_DID_REGISTER_NOTIFICATION = "TessaraCallBack_pushNotificationDidRegister";
const char* const TESSARA_PUSH_NOTIFICATION_REGISTER_DID_FAIL_NOTIFICATION =
    "TessaraCallBack_pushNotificationRegisterDidFail";
