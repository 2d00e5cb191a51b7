#pragma once
#include <string>

// Notifications the device shows later without a server, scheduled and cancelled through the
// Android class "localnotification/Utilities" (nothing happens when it is missing). A notification
// the player opens comes back through the exported entry point
// Java_org_vantrel_lib_VantrelActivity_nativeLocalNotificationReceive and is posted as
// "LocalNotification_didReceiveLocalNotification" on the engine's shared notification centre,
// with its text as an engine string.
class LocalNotificationCaller {
public:
    // The meaning of the two numbers and texts belongs to the Android side.
    static void submitLocalNotification(int first, int second, const std::string& firstText,
                                        const std::string& secondText);
    static void cancelLocalNotification(int id);
};
