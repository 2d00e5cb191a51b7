package tessara;

import testdouble.CallLog;

/**
 * Test double of the services SDK's activity: every static method the game calls, recording its
 * arguments and answering what the test scripted (false, 0 or null when nothing was scripted).
 */
public final class TessaraOstelActivity {
    public static final CallLog log = new CallLog(TessaraCallBack.class);

    private TessaraOstelActivity() {}

    // The test's controls (called through JNI).
    public static String takeCalls() { return log.take(); }
    public static void reset() { log.reset(); }
    public static void answer(String method, String value) { log.answer(method, value); }
    public static void callBackOn(String method, String nativeMethod, String json) { log.callBackOn(method, nativeMethod, json); }
    public static void callBack(String nativeMethod, String json) { log.callBack(nativeMethod, json); }
    public static void callBackFromOtherThread(String nativeMethod, String json) throws InterruptedException {
        log.callBackFromOtherThread(nativeMethod, json);
    }

    public static void tessara_setBlockTakeOver(boolean flag) {
        log.record("tessara_setBlockTakeOver", flag);
    }

    public static void tessara_setBlockAd(boolean flag) {
        log.record("tessara_setBlockAd", flag);
    }

    public static void tessara_removeAd() {
        log.record("tessara_removeAd");
    }

    public static void tessara_setBannerAlign(int align) {
        log.record("tessara_setBannerAlign", align);
    }

    public static void tessara_setBannerSize(int size) {
        log.record("tessara_setBannerSize", size);
    }

    public static void tessara_loadBannerAdWithName(String name, String params) {
        log.record("tessara_loadBannerAdWithName", name, params);
    }

    public static void tessara_loadTakeoverForName(String name, String name2, String params) {
        log.record("tessara_loadTakeoverForName", name, name2, params);
    }

    public static boolean tessara_hasTakeover(String name) {
        log.record("tessara_hasTakeover", name);
        return log.flag("tessara_hasTakeover");
    }

    public static void tessara_queryProductPackagesByIdsArray(String ids) {
        log.record("tessara_queryProductPackagesByIdsArray", ids);
    }

    public static void tessara_queryProductsByIdsArray(String ids) {
        log.record("tessara_queryProductsByIdsArray", ids);
    }

    public static void tessara_purchaseWithPackageId(String packageId) {
        log.record("tessara_purchaseWithPackageId", packageId);
    }

    public static void tessara_restorePurchase() {
        log.record("tessara_restorePurchase");
    }

    public static boolean tessara_saveWithOwner(String owner) {
        log.record("tessara_saveWithOwner", owner);
        return log.flag("tessara_saveWithOwner");
    }

    public static boolean tessara_backupWithOwner(String owner) {
        log.record("tessara_backupWithOwner", owner);
        return log.flag("tessara_backupWithOwner");
    }

    public static boolean tessara_restoreWithOwner(String owner) {
        log.record("tessara_restoreWithOwner", owner);
        return log.flag("tessara_restoreWithOwner");
    }

    public static String tessara_getNamesWithOwner(String owner) {
        log.record("tessara_getNamesWithOwner", owner);
        return log.text("tessara_getNamesWithOwner");
    }

    public static boolean tessara_setWithName(String name, String value, String owner) {
        log.record("tessara_setWithName", name, value, owner);
        return log.flag("tessara_setWithName");
    }

    public static String tessara_getWithName(String name, String owner) {
        log.record("tessara_getWithName", name, owner);
        return log.text("tessara_getWithName");
    }

    public static boolean tessara_unsetWithName(String name, String owner) {
        log.record("tessara_unsetWithName", name, owner);
        return log.flag("tessara_unsetWithName");
    }

    public static boolean tessara_containsName(String name, String owner) {
        log.record("tessara_containsName", name, owner);
        return log.flag("tessara_containsName");
    }

    public static void tessara_restoreConflictFromServerData() {
        log.record("tessara_restoreConflictFromServerData");
    }

    public static void tessara_replaceConflictFromLocalData() {
        log.record("tessara_replaceConflictFromLocalData");
    }

    public static String tessara_anonymousOwner() {
        log.record("tessara_anonymousOwner");
        return log.text("tessara_anonymousOwner");
    }

    public static boolean tessara_downloadManagerDownloadFile(String fileName, String url, String checksum, String cargo) {
        log.record("tessara_downloadManagerDownloadFile", fileName, url, checksum, cargo);
        return log.flag("tessara_downloadManagerDownloadFile");
    }

    public static boolean tessara_downloadManagerPause(String fileName) {
        log.record("tessara_downloadManagerPause", fileName);
        return log.flag("tessara_downloadManagerPause");
    }

    public static boolean tessara_downloadManagerResume(String fileName) {
        log.record("tessara_downloadManagerResume", fileName);
        return log.flag("tessara_downloadManagerResume");
    }

    public static boolean tessara_downloadManagerCancel(String fileName) {
        log.record("tessara_downloadManagerCancel", fileName);
        return log.flag("tessara_downloadManagerCancel");
    }

    public static void tessara_downloadManagerPauseAll() {
        log.record("tessara_downloadManagerPauseAll");
    }

    public static void tessara_downloadManagerResumeAll() {
        log.record("tessara_downloadManagerResumeAll");
    }

    public static String tessara_downloadManagerQuery(String fileNames) {
        log.record("tessara_downloadManagerQuery", fileNames);
        return log.text("tessara_downloadManagerQuery");
    }

    public static String tessara_downloadManagerQueryAll() {
        log.record("tessara_downloadManagerQueryAll");
        return log.text("tessara_downloadManagerQueryAll");
    }

    public static void tessara_facebookLoginWithReadPermissions() {
        log.record("tessara_facebookLoginWithReadPermissions");
    }

    public static void tessara_facebookLoginWithReadPermissions(String permissions) {
        log.record("tessara_facebookLoginWithReadPermissions", permissions);
    }

    public static void tessara_facebookLoginWithPublishPermissions(String permissions) {
        log.record("tessara_facebookLoginWithPublishPermissions", permissions);
    }

    public static void tessara_facebookLogout() {
        log.record("tessara_facebookLogout");
    }

    public static boolean tessara_isFacebookLoggedIn() {
        log.record("tessara_isFacebookLoggedIn");
        return log.flag("tessara_isFacebookLoggedIn");
    }

    public static void tessara_facebookShowDialog(String dialog, String cargo, String params) {
        log.record("tessara_facebookShowDialog", dialog, cargo, params);
    }

    public static void tessara_facebookExecuteApi(String graphPath, String permissions, String params, String cargo, int method) {
        log.record("tessara_facebookExecuteApi", graphPath, permissions, params, cargo, method);
    }

    public static void tessara_reportTessaraAppEvent(String name, String params) {
        log.record("tessara_reportTessaraAppEvent", name, params);
    }

    public static void tessara_executeAPI(String name, String params) {
        log.record("tessara_executeAPI", name, params);
    }

    public static boolean tessara_isReady() {
        log.record("tessara_isReady");
        return log.flag("tessara_isReady");
    }

    public static int tessara_getAppStatus() {
        log.record("tessara_getAppStatus");
        return log.number("tessara_getAppStatus");
    }

    public static String tessara_getDeviceID() {
        log.record("tessara_getDeviceID");
        return log.text("tessara_getDeviceID");
    }

    public static String tessara_getTessaraEnvarsCargo() {
        log.record("tessara_getTessaraEnvarsCargo");
        return log.text("tessara_getTessaraEnvarsCargo");
    }

    public static String tessara_getPushDeviceToken() {
        log.record("tessara_getPushDeviceToken");
        return log.text("tessara_getPushDeviceToken");
    }
}
