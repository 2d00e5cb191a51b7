#pragma once
#include <string>

#include "Classes/Services/TessaraEnums.h"
#include "engine/base/NotificationCenter.h"

namespace qe {
class Array;
class Dictionary;
class String;
}  // namespace qe
class TessaraDeviceID;
class TessaraNetworkStatus;

// The game's one door to the mobile services SDK (store, ads, takeovers, Facebook, app state,
// downloads, device ids, push, app events). Every operation is a call of a static method of the
// Android class "tessara/TessaraOstelActivity"; when that method is missing (no SDK on this
// device, or the host runs with --no-sdk) the operation does nothing and answers its failure
// value. The SDK's later answers arrive through the exported entry points of TessaraCallBack and
// are posted on this class's own notification centre, never the shared one.
//
// Operations taking arrays or dictionaries convert them to JSON ("[]" / "{}" when null or empty)
// and hand over to their text twin, which takes the JSON already built.
class TessaraCaller {
public:
    static TessaraCaller* getInstance();
    static void purgeInstance();

    // Observers of the services notifications (named in Classes/Services/TessaraNotifications.h).
    // Owners remove themselves before they are destroyed.
    template <class T>
    static void addObserver(T* target, void (T::*selector)(qe::Ref*), const std::string& name,
                            qe::Ref* object = nullptr) {
        getInstance()->internal_addObserver(
            target, [target, selector](qe::Ref* o) { (target->*selector)(o); }, name, object);
    }
    static void addObserver(qe::Ref* target, qe::NotificationCenter::Handler handler, const std::string& name,
                            qe::Ref* object = nullptr);
    static void removeObserver(qe::Ref* target, const std::string& name);
    // Every registration of `target`, for destructors.
    static void removeAllObservers(qe::Ref* target);
    // The network status notification updates getNetworkStatus() before any observer runs.
    static void postNotification(const std::string& name, qe::Ref* object = nullptr);

    void internal_addObserver(qe::Ref* target, qe::NotificationCenter::Handler handler, const std::string& name,
                              qe::Ref* object);
    void internal_removeObserver(qe::Ref* target, const std::string& name);
    void internal_postNotification(const std::string& name, qe::Ref* object);
    void networkDidChangeStatus(qe::Ref* object);

    TessaraNetworkStatus* getNetworkStatus() const { return networkStatus_; }
    void setNetworkStatus(TessaraNetworkStatus* status);
    TESSARA_BANNER_SIZE getBannerSize() const { return bannerSize_; }

    // Ads.
    static void setBlockTakeOver(bool block);
    static void setBlockAd(bool block);
    static void removeAd();
    static void setBannerAlign(TESSARA_BANNER_ALIGN align);
    static void setBannerSize(TESSARA_BANNER_SIZE size);
    static void loadBannerAdWithName(const std::string& name, qe::Dictionary* params);
    static void loadBannerAdWithName(const std::string& name, const std::string& paramsJson);
    static void loadTakeoverForName(const std::string& name, const std::string& name2, qe::Dictionary* params);
    static void loadTakeoverForName(const std::string& name, const std::string& name2, const std::string& paramsJson);
    static bool hasTakeover(const std::string& name);

    // Purchases; the answers come as notifications. The variadic forms take texts up to a null.
    static void queryProductPackagesByIdsArray(qe::Array* ids);
    static void queryProductPackagesByIdsArray(const std::string& idsJson);
    static void queryProductPackagesByIds(const char* id, ...);
    static void queryProductsByIdsArray(qe::Array* ids);
    static void queryProductsByIdsArray(const std::string& idsJson);
    static void queryProductsByIds(const char* id, ...);
    static void purchaseWithPackageId(const std::string& packageId);
    static void restorePurchase();

    // App state kept by the SDK (and backed up to its cloud).
    static bool appState_saveWithOwner(const std::string& owner);
    static bool appState_backupWithOwner(const std::string& owner);
    static bool appState_restoreWithOwner(const std::string& owner);
    // The names as an array, or null when the answer is not a JSON array.
    static qe::Array* appState_getNamesWithOwner(const std::string& owner);
    static bool appState_setWithName(const std::string& name, const std::string& value, const std::string& owner);
    // Null when the SDK holds no value.
    static qe::String* appState_getWithName(const std::string& name, const std::string& owner);
    static bool appState_unsetWithName(const std::string& name, const std::string& owner);
    static bool appState_containsName(const std::string& name, const std::string& owner);
    static void appState_restoreConflictFromServerData();
    static void appState_replaceConflictFromLocalData();
    static qe::String* appState_getAnonymousOwner();

    // Downloads. The queries answer an array of TessaraDownloadEntry, or null when the SDK's
    // answer is not a JSON array.
    static bool downloadManager_downloadWithFileName(const std::string& fileName, const std::string& url,
                                                     const std::string& checksum, qe::Dictionary* cargo);
    static bool downloadManager_downloadWithFileName(const std::string& fileName, const std::string& url,
                                                     const std::string& checksum, const std::string& cargoJson);
    static bool downloadManager_pauseWithFileName(const std::string& fileName);
    static bool downloadManager_resumeWithFileName(const std::string& fileName);
    static bool downloadManager_cancelWithFileName(const std::string& fileName);
    static void downloadManager_pauseAll();
    static void downloadManager_resumeAll();
    static qe::Array* downloadManager_query(const std::string& fileName);
    static qe::Array* downloadManager_queryArray(qe::Array* fileNames);
    static qe::Array* downloadManager_queryArray(const std::string& fileNamesJson);
    static qe::Array* downloadManager_queryAll();

    // Facebook; the answers come as notifications.
    static void facebookLoginWithReadPermissions();
    static void facebookLoginWithReadPermissions(qe::Array* permissions);
    static void facebookLoginWithReadPermissions(const std::string& permissionsJson);
    static void facebookLoginWithPublishPermissions(qe::Array* permissions);
    static void facebookLoginWithPublishPermissions(const std::string& permissionsJson);
    static void facebookLogout();
    static bool isFacebookLoggedIn();
    // `params` travel as the parameter bundle of fbConstructAPIparam.
    static void facebookShowDialog(const std::string& dialog, qe::Dictionary* cargo, qe::Dictionary* params);
    static void facebookShowDialog(const std::string& dialog, qe::Dictionary* cargo);
    static void facebookShowDialog(const std::string& dialog, const std::string& cargoJson,
                                   const std::string& paramsBundle);
    static void facebookExecuteApi(const std::string& graphPath, qe::Array* permissions, qe::Dictionary* params,
                                   qe::Dictionary* cargo, TESSARA_FACEBOOK_HTTPMETHOD method);
    static void facebookExecuteApi(const std::string& graphPath, const std::string& permissionsJson,
                                   const std::string& paramsBundle, const std::string& cargoJson, int method);
    // The Facebook parameter bundle: {"BUNDLE_FIELDS":[{"key","value"}...],"BUNDLE_BINARY":[...]}
    // with texts and numbers as fields and binary data as Base64; "{}" for null.
    static std::string fbConstructAPIparam(qe::Dictionary* params);

    // App events ("level_up_event", "iap_event", ...).
    static void reportTessaraAppEvent(const std::string& name);
    static void reportTessaraAppEvent(const std::string& name, qe::Dictionary* params);
    static void reportTessaraAppEvent(const std::string& name, const std::string& paramsJson);
    static void executeAPI(const std::string& name, qe::Dictionary* params);
    static void executeAPI(const std::string& name, const std::string& paramsJson);

    // State.
    static bool isReady();
    // 1, 2 or 3; 1 for anything else (and without the SDK).
    static int getAppStatus();
    static TessaraDeviceID* getDeviceID();
    // The SDK's environment cargo, or null when it is not a JSON object.
    static qe::Dictionary* getTessaraEnvarsCargo();
    // Null when the SDK has no token (an empty one included).
    static qe::String* getPushDeviceToken();
    // Whether the SDK has that static method. False without the SDK (no VM, or --no-sdk), where a
    // call does nothing and its answer will never come, so whoever waits for one can stop at once.
    static bool hasSdkMethod(const char* method, const char* signature);

private:
    TessaraCaller();
    ~TessaraCaller();

    TessaraNetworkStatus* networkStatus_ = nullptr;
    TESSARA_BANNER_SIZE bannerSize_ = 0;
    qe::NotificationCenter* notificationCenter_ = nullptr;
};
