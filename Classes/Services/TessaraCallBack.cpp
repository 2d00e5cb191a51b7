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

void deliver(std::function<void()> work) {
    if (qe::MainThreadQueue::isMainThread()) {
        work();
    } else {
        qe::MainThreadQueue::post(std::move(work));
    }
}

void deliver(JNIEnv* env, jstring json, std::function<void(const char* json)> work) {
    // The Java string belongs to this call (and this thread): copy its text now.
    std::shared_ptr<std::string> text;
    if (json) text = std::make_shared<std::string>(qe::JniHelper::jstringToString(env, json));
    deliver([text, work = std::move(work)] { work(text ? text->c_str() : nullptr); });
}

}  // namespace TessaraCallBack

namespace {

using Builder = qe::Ref* (*)(const char* json);

template <class T>
qe::Ref* message(const char* json) {
    return json ? T::createWithJson(json) : nullptr;
}

// A query answer: one object per string element; an empty array when the text is not an array.
template <class T>
qe::Ref* messageArray(const char* json) {
    return TessaraJsonReader::messagesFromTexts<T>(TessaraJsonReader::parseArray(json));
}

qe::Ref* queryFailure(const char* json) {
    TessaraException* exception = json ? TessaraException::createWithJson(json) : nullptr;
    if (exception) exception->setType(TESSARA_EXCEPTION_TYPE_QUERY_FAILED);
    return exception;
}

qe::Ref* pushRegistration(const char* json) { return json ? qe::String::create(json) : nullptr; }

void post(JNIEnv* env, jstring json, const char* notification, Builder build) {
    TessaraCallBack::deliver(env, json, [notification, build](const char* text) {
        TessaraCaller::postNotification(notification, build(text));
    });
}

void post(const char* notification) {
    TessaraCallBack::deliver([notification] { TessaraCaller::postNotification(notification); });
}

}  // namespace

#define TESSARA_TEXT_ENTRY_POINT(Event, Notification, Build)                                             \
    extern "C" JNIEXPORT void JNICALL Java_tessara_TessaraCallBack_nativeOn##Event(JNIEnv* env, jobject, \
                                                                                   jstring json) {       \
        post(env, json, Notification, Build);                                                            \
    }

#define TESSARA_BARE_ENTRY_POINT(Event, Notification)                                                  \
    extern "C" JNIEXPORT void JNICALL Java_tessara_TessaraCallBack_nativeOn##Event(JNIEnv*, jobject) { \
        post(Notification);                                                                            \
    }

TESSARA_BARE_ENTRY_POINT(PreviousCrashDetect, "TessaraCallBack_previousCrashDidDetect")
TESSARA_BARE_ENTRY_POINT(FacebookLogin, "TessaraCallBack_facebookDidLogin")
TESSARA_BARE_ENTRY_POINT(FacebookLogout, "TessaraCallBack_facebookDidLogout")
TESSARA_BARE_ENTRY_POINT(FacebookCancelLogin, "TessaraCallBack_facebookDidCancelLogin")

TESSARA_TEXT_ENTRY_POINT(FacebookSessionFail, "TessaraCallBack_facebookSessionDidFailWithError",
                         message<TessaraException>)
TESSARA_TEXT_ENTRY_POINT(FacebookApiResponse, "TessaraCallBack_facebookApiResponse", message<FacebookResponseMessage>)
TESSARA_TEXT_ENTRY_POINT(FacebookApiFail, "TessaraCallBack_facebookApiDidFail", message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(FacebookDialogResponse, "TessaraCallBack_facebookDialogResponse",
                         message<FacebookResponseMessage>)
TESSARA_TEXT_ENTRY_POINT(FacebookDialogFail, "TessaraCallBack_facebookDialogDidFail", message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(FacebookDialogCancel, "TessaraCallBack_facebookDialogDidCancelWithCargo",
                         message<TessaraGenericMessage>)

TESSARA_TEXT_ENTRY_POINT(ProductPackagesQueryComplete, "TessaraCallBack_productPackagesQueryDidComplete",
                         messageArray<TessaraProductPackage>)
TESSARA_TEXT_ENTRY_POINT(ProductPackagesQueryFail, "TessaraCallBack_productPackagesQueryDidFail", queryFailure)
TESSARA_TEXT_ENTRY_POINT(ProductsQueryComplete, "TessaraCallBack_productsQueryDidComplete",
                         messageArray<TessaraProduct>)
TESSARA_TEXT_ENTRY_POINT(ProductsQueryFail, "TessaraCallBack_productsQueryDidFail", queryFailure)
TESSARA_TEXT_ENTRY_POINT(ProductPurchaseComplete, "TessaraCallBack_productPurchaseDidComplete",
                         message<TessaraProductPackage>)
TESSARA_TEXT_ENTRY_POINT(ProductPurchaseFail, "TessaraCallBack_productPurchaseDidFail",
                         message<TessaraPackagePurchaseFailMessage>)
TESSARA_TEXT_ENTRY_POINT(ProductPurchaseCancel, "TessaraCallBack_productPurchaseDidCancel",
                         message<TessaraProductPackage>)
TESSARA_TEXT_ENTRY_POINT(ProductRestoreComplete, "TessaraCallBack_productRestoreDidComplete",
                         message<TessaraProductRestoreMessage>)
TESSARA_TEXT_ENTRY_POINT(ProductRestoreFail, "TessaraCallBack_productRestoreDidFail", message<TessaraException>)
TESSARA_TEXT_ENTRY_POINT(ProductMessageReceive, "TessaraCallBack_productMessageDidReceive",
                         message<TessaraProductMessage>)
TESSARA_TEXT_ENTRY_POINT(TextMessageReceive, "TessaraCallBack_textMessageDidReceive", message<TessaraTextMessage>)
TESSARA_TEXT_ENTRY_POINT(PushMessageReceive, "TessaraCallBack_pushMessageDidReceive", message<TessaraTextMessage>)
TESSARA_TEXT_ENTRY_POINT(UntypedMessageReceive, "TessaraCallBack_untypedMessageDidReceive", message<TessaraTextMessage>)

TESSARA_TEXT_ENTRY_POINT(TakeoverRequestStart, "TessaraCallBack_takeoverDidRequestStart",
                         message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(TakeoverLoad, "TessaraCallBack_takeoverDidLoad", message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(TakeoverFail, "TessaraCallBack_takeoverDidFail", message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(TakeoverDismiss, "TessaraCallBack_takeoverDidDismiss", message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(TakeoverRequestEnd, "TessaraCallBack_takeoverDidRequestEnd", message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(BannerAdInit, "TessaraCallBack_bannerAdDidInit", message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(BannerAdLoad, "TessaraCallBack_bannerAdDidLoad", message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(BannerAdFail, "TessaraCallBack_bannerAdDidFail", message<TessaraGenericMessage>)
TESSARA_TEXT_ENTRY_POINT(BannerAdDismiss, "TessaraCallBack_bannerAdDidDismiss", message<TessaraGenericMessage>)

TESSARA_TEXT_ENTRY_POINT(AppStateBackupComplete, "TessaraCallBack_appStateBackupDidComplete",
                         message<TessaraAppStateMessage>)
TESSARA_TEXT_ENTRY_POINT(AppStateBackupFail, "TessaraCallBack_appStateBackupDidFail", message<TessaraAppStateMessage>)
TESSARA_TEXT_ENTRY_POINT(AppStateRestoreComplete, "TessaraCallBack_appStateRestoreDidComplete",
                         message<TessaraAppStateMessage>)
TESSARA_TEXT_ENTRY_POINT(AppStateRestoreFail, "TessaraCallBack_appStateRestoreDidFail", message<TessaraAppStateMessage>)
TESSARA_TEXT_ENTRY_POINT(AppStateConflict, "TessaraCallBack_appStateDidConflict", message<TessaraAppStateMessage>)

TESSARA_TEXT_ENTRY_POINT(DownloadStart, "TessaraCallBack_downloadDidStart", message<TessaraDownloadMessage>)
TESSARA_TEXT_ENTRY_POINT(DownloadProgressChange, "TessaraCallBack_downloadProgressDidChange",
                         message<TessaraDownloadMessage>)
TESSARA_TEXT_ENTRY_POINT(DownloadPause, "TessaraCallBack_downloadDidPause", message<TessaraDownloadMessage>)
TESSARA_TEXT_ENTRY_POINT(DownloadComplete, "TessaraCallBack_downloadDidComplete", message<TessaraDownloadMessage>)
TESSARA_TEXT_ENTRY_POINT(DownloadCancel, "TessaraCallBack_downloadDidCancel", message<TessaraDownloadMessage>)
TESSARA_TEXT_ENTRY_POINT(DownloadFail, "TessaraCallBack_downloadDidFail", message<TessaraDownloadMessage>)

TESSARA_TEXT_ENTRY_POINT(NetworkStatusChange, "TessaraCallBack_networkDidChangeStatus", message<TessaraNetworkStatus>)
TESSARA_TEXT_ENTRY_POINT(NewAppVersionAvailable, "TessaraCallBack_newAppVersionIsAvailable",
                         message<TessaraNewAppVersion>)
TESSARA_TEXT_ENTRY_POINT(GooglePushRegister, "TessaraCallBack_pushNotificationDidRegister", pushRegistration)
TESSARA_TEXT_ENTRY_POINT(GooglePushRegistrationFail, "TessaraCallBack_pushNotificationRegisterDidFail",
                         message<TessaraException>)

// Unregistering from push concerns nobody in the game: nothing is posted.
extern "C" JNIEXPORT void JNICALL Java_tessara_TessaraCallBack_nativeOnGooglePushUnregister(JNIEnv*, jobject, jstring) {
}
