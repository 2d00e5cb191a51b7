/*
 * Passes calls for notifications shown by the device to static Java methods, and brings an opened
 * notification's text back into the game. Outgoing calls name their method and signature as
 * strings; the incoming one goes through TessaraCallBack::deliver, which moves it to the main
 * thread before anything is posted.
 */
#include "Classes/Services/LocalNotificationCaller.h"

#include <jni.h>

#include "Classes/Services/TessaraCallBack.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/jni/JniStaticCall.h"

namespace {
// JNI wants the class name with slashes where Java source has dots.
constexpr const char* kUtilitiesClass = "localnotification/Utilities";
}

void LocalNotificationCaller::submitLocalNotification(int first, int second, const std::string& firstText,
                                                      const std::string& secondText) {
    // The signature must match the chained arguments in order and type: II for the two integers,
    // then two strings, V for no result.
    qe::JniStaticCall(kUtilitiesClass, "submitLocalNotification", "(IILjava/lang/String;Ljava/lang/String;)V")
        .integer(first)
        .integer(second)
        .text(firstText)
        .text(secondText)
        .callVoid();
}

void LocalNotificationCaller::cancelLocalNotification(int id) {
    qe::JniStaticCall(kUtilitiesClass, "cancelLocalNotification", "(I)V").integer(id).callVoid();
}

extern "C" JNIEXPORT void JNICALL Java_org_vantrel_lib_VantrelActivity_nativeLocalNotificationReceive(JNIEnv* env,
                                                                                                      jobject,
                                                                                                      jstring text) {
    // A null Java string is posted as an empty engine string, unlike the builders in
    // TessaraCallBack.cpp, which turn null into a null object.
    TessaraCallBack::deliver(env, text, [](const char* received) {
        qe::NotificationCenter::getInstance()->postNotification("LocalNotification_didReceiveLocalNotification",
                                                                qe::String::create(received ? received : ""));
    });
}
