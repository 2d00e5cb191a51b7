/*
 * Receives the SDK's events from Java and posts them as notifications to the game. Each event with
 * a payload has an exported JNI function, generated by a macro, that hands its JSON text, a
 * notification name and a builder to post(). From there deliver() copies the text and moves the
 * work to the main thread, where the builder turns the text into an engine object that is posted
 * with the notification. Events without a payload take the shorter path and post the name alone.
 */
#include "Classes/Services/TessaraCallBack.h"

#include <memory>
#include <string>

#include "Classes/Services/FacebookResponseMessage.h"
#include "Classes/Services/TessaraAppStateMessage.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/Services/TessaraDownloadMessage.h"
#include "Classes/Services/TessaraException.h"
#include "Classes/Services/TessaraGenericMessage.h"
#include "Classes/Services/TessaraJsonReader.h"
#include "Classes/Services/TessaraNetworkStatus.h"
#include "Classes/Services/TessaraNewAppVersion.h"
#include "Classes/Services/TessaraNotifications.h"
#include "Classes/Services/TessaraPackagePurchaseFailMessage.h"
#include "Classes/Services/TessaraProduct.h"
#include "Classes/Services/TessaraProductMessage.h"
#include "Classes/Services/TessaraProductPackage.h"
#include "Classes/Services/TessaraProductRestoreMessage.h"
#include "Classes/Services/TessaraTextMessage.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/String.h"
#include "engine/jni/JniHelper.h"

namespace TessaraCallBack {

// On the main thread the work runs before this returns; from another thread it is queued and the
// caller goes on at once. Work delivered on the main thread can therefore overtake work still
// waiting in the queue, so do not rely on order between events raised on different threads.
void deliver(std::function<void()> work) {
    if (qe::MainThreadQueue::isMainThread()) {
        work();
    } else {
        // The caller may be gone when this runs, so the work must own what it captures and hold no
        // references to the caller's locals.
        qe::MainThreadQueue::post(std::move(work));
    }
}

// Extends the plain deliver() to Java text. The env is used only for the copy and is not captured,
// because a JNIEnv is valid only on its own thread.
void deliver(JNIEnv* env, jstring json, std::function<void(const char* json)> work) {
    // The Java string belongs to this call (and this thread): copy its text now.
    std::shared_ptr<std::string> text;
    // A null Java string leaves the pointer empty, so the work can tell null from an empty text.
    // The shared pointer also lets copies of the closure, which std::function may make, share one
    // string.
    if (json) text = std::make_shared<std::string>(qe::JniHelper::jstringToString(env, json));
    // The closure keeps the string alive while the work runs. The pointer passed to the work must
    // not be kept afterwards; copy the text if it is needed longer.
    deliver([text, work = std::move(work)] { work(text ? text->c_str() : nullptr); });
}

}  // namespace TessaraCallBack

namespace {

using Builder = qe::Ref* (*)(const char* json);

// Builds a single message of type T. Its instances match Builder, so one can be passed to post()
// as a plain function pointer; T must derive from qe::Ref and offer createWithJson. Null text
// gives a null object.
template <class T>
qe::Ref* message(const char* json) {
    return json ? T::createWithJson(json) : nullptr;
}

// A query answer: one object per string element; an empty array when the text is not an array.
template <class T>
qe::Ref* messageArray(const char* json) {
    // Unlike message(), this has no null check of its own: null text goes straight to the reader.
    return TessaraJsonReader::messagesFromTexts<T>(TessaraJsonReader::parseArray(json));
}

// Builds the exception for the two product query failures. Other events that carry an exception,
// such as ProductRestoreFail, use message<TessaraException> and keep the type that parsing gave
// them.
qe::Ref* queryFailure(const char* json) {
    TessaraException* exception = json ? TessaraException::createWithJson(json) : nullptr;
    // Set after parsing, so it replaces whatever type the JSON led to.
    if (exception) exception->setType(TESSARA_EXCEPTION_TYPE_QUERY_FAILED);
    return exception;
}

// The registration text is passed on as it came, without parsing, so observers get an engine
// string here and not a message object.
qe::Ref* pushRegistration(const char* json) { return json ? qe::String::create(json) : nullptr; }

// Joins an event's text to its notification. The name is captured as a bare pointer and may be
// read after this returns, so it must have static lifetime, as a string literal has.
void post(JNIEnv* env, jstring json, const char* notification, Builder build) {
    TessaraCallBack::deliver(env, json, [notification, build](const char* text) {
        // The builder runs here, inside the delivered work, so engine objects are created on the
        // main thread and not on the Java caller's. A null result does not stop the post: the
        // notification still goes out with a null object, and observers must check for it.
        TessaraCaller::postNotification(notification, build(text));
    });
}

// For events without a payload; the same lifetime rule holds for the name.
void post(const char* notification) {
    TessaraCallBack::deliver([notification] { TessaraCaller::postNotification(notification); });
}

}  // namespace

// Defines the exported function for an event with text. The JVM finds it by its symbol, so Event
// must equal the Java method's name after "nativeOn": FacebookApiFail becomes
// Java_tessara_TessaraCallBack_nativeOnFacebookApiFail. A rename on one side alone compiles but
// fails when Java calls the method. Build must contain no bare comma, since the preprocessor would
// split a builder with two template arguments into two macro arguments.
#define TESSARA_TEXT_ENTRY_POINT(Event, Notification, Build)                                             \
    extern "C" JNIEXPORT void JNICALL Java_tessara_TessaraCallBack_nativeOn##Event(JNIEnv* env, jobject, \
                                                                                   jstring json) {       \
        post(env, json, Notification, Build);                                                            \
    }

// The same for a Java method without parameters. The parameter list must agree with the Java
// declaration, because the short symbol name does not encode it and a mismatch goes unnoticed when
// linking.
#define TESSARA_BARE_ENTRY_POINT(Event, Notification)                                                  \
    extern "C" JNIEXPORT void JNICALL Java_tessara_TessaraCallBack_nativeOn##Event(JNIEnv*, jobject) { \
        post(Notification);                                                                            \
    }

// The list from here on ties each Java event to its notification and payload type. Observers
// receive the payload as a base Ref and must cast it to the type given here, so changing a builder
// means changing the observers too. Similar events can differ: a cancelled purchase carries a
// TessaraProductPackage, a failed one a TessaraPackagePurchaseFailMessage.
TESSARA_BARE_ENTRY_POINT(PreviousCrashDetect, TESSARA_PREVIOUS_CRASH_DID_DETECT_NOTIFICATION)
TESSARA_BARE_ENTRY_POINT(FacebookLogin, TESSARA_FACEBOOK_DID_LOGIN_NOTIFICATION)
TESSARA_BARE_ENTRY_POINT(FacebookLogout, TESSARA_FACEBOOK_DID_LOGOUT_NOTIFICATION)
TESSARA_BARE_ENTRY_POINT(FacebookCancelLogin, TESSARA_FACEBOOK_DID_CANCEL_LOGIN_NOTIFICATION)

TESSARA_TEXT_ENTRY_POINT(FacebookSessionFail, TESSARA_FACEBOOK_SESSION_DID_FAIL_WITH_ERROR_NOTIFICATION,
                         message<TessaraException>)
TESSARA_TEXT_ENTRY_POINT(FacebookApiResponse, TESSARA_FACEBOOK_API_RESPONSE_NOTIFICATION,
                         message<FacebookResponseMessage>)
TESSARA_TEXT_ENTRY_POINT(FacebookApiFail, TESSARA_FACEBOOK_API_DID_FAIL_NOTIFICATION, message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(FacebookDialogResponse, TESSARA_FACEBOOK_DIALOG_RESPONSE_NOTIFICATION,
                         message<FacebookResponseMessage>)
TESSARA_TEXT_ENTRY_POINT(FacebookDialogFail, TESSARA_FACEBOOK_DIALOG_DID_FAIL_NOTIFICATION,
                         message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(FacebookDialogCancel, TESSARA_FACEBOOK_DIALOG_DID_CANCEL_WITH_CARGO_NOTIFICATION,
                         message<TessaraGenericMessage>)

TESSARA_TEXT_ENTRY_POINT(ProductPackagesQueryComplete, TESSARA_PRODUCT_PACKAGES_QUERY_DID_COMPLETE_NOTIFICATION,
                         messageArray<TessaraProductPackage>)
TESSARA_TEXT_ENTRY_POINT(ProductPackagesQueryFail, TESSARA_PRODUCT_PACKAGES_QUERY_DID_FAIL_NOTIFICATION, queryFailure)
TESSARA_TEXT_ENTRY_POINT(ProductsQueryComplete, TESSARA_PRODUCTS_QUERY_DID_COMPLETE_NOTIFICATION,
                         messageArray<TessaraProduct>)
TESSARA_TEXT_ENTRY_POINT(ProductsQueryFail, TESSARA_PRODUCTS_QUERY_DID_FAIL_NOTIFICATION, queryFailure)
TESSARA_TEXT_ENTRY_POINT(ProductPurchaseComplete, TESSARA_PRODUCT_PURCHASE_DID_COMPLETE_NOTIFICATION,
                         message<TessaraProductPackage>)
TESSARA_TEXT_ENTRY_POINT(ProductPurchaseFail, TESSARA_PRODUCT_PURCHASE_DID_FAIL_NOTIFICATION,
                         message<TessaraPackagePurchaseFailMessage>)
TESSARA_TEXT_ENTRY_POINT(ProductPurchaseCancel, TESSARA_PRODUCT_PURCHASE_DID_CANCEL_NOTIFICATION,
                         message<TessaraProductPackage>)
TESSARA_TEXT_ENTRY_POINT(ProductRestoreComplete, TESSARA_PRODUCT_RESTORE_DID_COMPLETE_NOTIFICATION,
                         message<TessaraProductRestoreMessage>)
TESSARA_TEXT_ENTRY_POINT(ProductRestoreFail, TESSARA_PRODUCT_RESTORE_DID_FAIL_NOTIFICATION, message<TessaraException>)
TESSARA_TEXT_ENTRY_POINT(ProductMessageReceive, TESSARA_PRODUCT_MESSAGE_DID_RECEIVE_NOTIFICATION,
                         message<TessaraProductMessage>)
TESSARA_TEXT_ENTRY_POINT(TextMessageReceive, TESSARA_TEXT_MESSAGE_DID_RECEIVE_NOTIFICATION, message<TessaraTextMessage>)
TESSARA_TEXT_ENTRY_POINT(PushMessageReceive, TESSARA_PUSH_MESSAGE_DID_RECEIVE_NOTIFICATION, message<TessaraTextMessage>)
TESSARA_TEXT_ENTRY_POINT(UntypedMessageReceive, TESSARA_UNTYPED_MESSAGE_DID_RECEIVE_NOTIFICATION,
                         message<TessaraTextMessage>)

TESSARA_TEXT_ENTRY_POINT(TakeoverRequestStart, TESSARA_TAKEOVER_DID_REQUEST_START_NOTIFICATION,
                         message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(TakeoverLoad, TESSARA_TAKEOVER_DID_LOAD_NOTIFICATION, message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(TakeoverFail, TESSARA_TAKEOVER_DID_FAIL_NOTIFICATION, message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(TakeoverDismiss, TESSARA_TAKEOVER_DID_DISMISS_NOTIFICATION, message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(TakeoverRequestEnd, TESSARA_TAKEOVER_DID_REQUEST_END_NOTIFICATION,
                         message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(BannerAdInit, TESSARA_BANNER_AD_DID_INIT_NOTIFICATION, message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(BannerAdLoad, TESSARA_BANNER_AD_DID_LOAD_NOTIFICATION, message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(BannerAdFail, TESSARA_BANNER_AD_DID_FAIL_NOTIFICATION, message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(BannerAdDismiss, TESSARA_BANNER_AD_DID_DISMISS_NOTIFICATION, message<TessaraGenericMessage>)

TESSARA_TEXT_ENTRY_POINT(AppStateBackupComplete, TESSARA_APP_STATE_BACKUP_DID_COMPLETE_NOTIFICATION,
                         message<TessaraAppStateMessage>)
TESSARA_TEXT_ENTRY_POINT(AppStateBackupFail, TESSARA_APP_STATE_BACKUP_DID_FAIL_NOTIFICATION,
                         message<TessaraAppStateMessage>)
TESSARA_TEXT_ENTRY_POINT(AppStateRestoreComplete, TESSARA_APP_STATE_RESTORE_DID_COMPLETE_NOTIFICATION,
                         message<TessaraAppStateMessage>)
TESSARA_TEXT_ENTRY_POINT(AppStateRestoreFail, TESSARA_APP_STATE_RESTORE_DID_FAIL_NOTIFICATION,
                         message<TessaraAppStateMessage>)
TESSARA_TEXT_ENTRY_POINT(AppStateConflict, TESSARA_APP_STATE_DID_CONFLICT_NOTIFICATION, message<TessaraAppStateMessage>)

TESSARA_TEXT_ENTRY_POINT(DownloadStart, TESSARA_DOWNLOAD_DID_START_NOTIFICATION, message<TessaraDownloadMessage>)
TESSARA_TEXT_ENTRY_POINT(DownloadProgressChange, TESSARA_DOWNLOAD_PROGRESS_DID_CHANGE_NOTIFICATION,
                         message<TessaraDownloadMessage>)
TESSARA_TEXT_ENTRY_POINT(DownloadPause, TESSARA_DOWNLOAD_DID_PAUSE_NOTIFICATION, message<TessaraDownloadMessage>)
TESSARA_TEXT_ENTRY_POINT(DownloadComplete, TESSARA_DOWNLOAD_DID_COMPLETE_NOTIFICATION, message<TessaraDownloadMessage>)
TESSARA_TEXT_ENTRY_POINT(DownloadCancel, TESSARA_DOWNLOAD_DID_CANCEL_NOTIFICATION, message<TessaraDownloadMessage>)
TESSARA_TEXT_ENTRY_POINT(DownloadFail, TESSARA_DOWNLOAD_DID_FAIL_NOTIFICATION, message<TessaraDownloadMessage>)

TESSARA_TEXT_ENTRY_POINT(NetworkStatusChange, TESSARA_NETWORK_DID_CHANGE_STATUS_NOTIFICATION,
                         message<TessaraNetworkStatus>)
TESSARA_TEXT_ENTRY_POINT(NewAppVersionAvailable, TESSARA_NEW_APP_VERSION_IS_AVAILABLE_NOTIFICATION,
                         message<TessaraNewAppVersion>)
TESSARA_TEXT_ENTRY_POINT(GooglePushRegister, TESSARA_PUSH_NOTIFICATION_DID_REGISTER_NOTIFICATION, pushRegistration)
TESSARA_TEXT_ENTRY_POINT(GooglePushRegistrationFail, TESSARA_PUSH_NOTIFICATION_REGISTER_DID_FAIL_NOTIFICATION,
                         message<TessaraException>)

// Unregistering from push concerns nobody in the game: nothing is posted.
extern "C" JNIEXPORT void JNICALL Java_tessara_TessaraCallBack_nativeOnGooglePushUnregister(JNIEnv*, jobject, jstring) {
}
