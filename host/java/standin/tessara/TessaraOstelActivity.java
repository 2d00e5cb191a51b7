package tessara;

import org.vantrel.desk.Desk;
import org.vantrel.desk.DeskAppState;
import org.vantrel.desk.DeskFacebook;
import org.vantrel.desk.DeskStore;
import org.vantrel.desk.Json;

/**
 * The desk stand-in of the services SDK's activity: the static methods the game calls through
 * JNI, behaving like the SDK on a phone. Answers come later, from the desk's services thread,
 * through TessaraCallBack.
 */
public final class TessaraOstelActivity {
    private static final java.util.Set<String> loadedTakeovers = new java.util.HashSet<>();

    private TessaraOstelActivity() {}

    // --- Ads: takeovers and banners always load on the desk.

    public static void tessara_setBlockTakeOver(boolean flag) { Desk.log("takeovers blocked: " + flag); }

    public static void tessara_setBlockAd(boolean flag) { Desk.log("ads blocked: " + flag); }

    public static void tessara_removeAd() { Desk.log("ads removed"); }

    public static void tessara_setBannerAlign(int align) { Desk.log("banner at " + (align == 1 ? "bottom" : "top")); }

    public static void tessara_setBannerSize(int size) { Desk.log("banner size " + size); }

    private static String generic(String cargo) {
        return Json.object().jsonText("cargo", cargo == null ? "{}" : cargo).toString();
    }

    public static void tessara_loadBannerAdWithName(String name, String params) {
        String message = generic(params);
        Desk.later(100, () -> {
            TessaraCallBack.nativeOnBannerAdInit(message);
            TessaraCallBack.nativeOnBannerAdLoad(message);
        });
    }

    public static void tessara_loadTakeoverForName(String name, String name2, String params) {
        String message = generic(params);
        Desk.log("takeover " + name);
        Desk.later(100, () -> {
            TessaraCallBack.nativeOnTakeoverRequestStart(message);
            synchronized (loadedTakeovers) {
                loadedTakeovers.add(name);
            }
            TessaraCallBack.nativeOnTakeoverLoad(message);
        });
        Desk.later(1500, () -> {
            TessaraCallBack.nativeOnTakeoverDismiss(message);
            TessaraCallBack.nativeOnTakeoverRequestEnd(message);
        });
    }

    public static boolean tessara_hasTakeover(String name) {
        synchronized (loadedTakeovers) {
            return loadedTakeovers.contains(name);
        }
    }

    // --- Purchases

    public static void tessara_queryProductPackagesByIdsArray(String ids) { DeskStore.queryPackages(ids); }

    public static void tessara_queryProductsByIdsArray(String ids) { DeskStore.queryProducts(ids); }

    public static void tessara_purchaseWithPackageId(String packageId) { DeskStore.purchase(packageId); }

    public static void tessara_restorePurchase() { DeskStore.restore(); }

    // --- App state

    public static boolean tessara_saveWithOwner(String owner) { return DeskAppState.save(owner); }

    public static boolean tessara_backupWithOwner(String owner) { return DeskAppState.backup(owner); }

    public static boolean tessara_restoreWithOwner(String owner) { return DeskAppState.restore(owner); }

    public static String tessara_getNamesWithOwner(String owner) { return DeskAppState.names(owner); }

    public static boolean tessara_setWithName(String name, String value, String owner) {
        return DeskAppState.set(name, value, owner);
    }

    public static String tessara_getWithName(String name, String owner) { return DeskAppState.get(name, owner); }

    public static boolean tessara_unsetWithName(String name, String owner) { return DeskAppState.unset(name, owner); }

    public static boolean tessara_containsName(String name, String owner) { return DeskAppState.contains(name, owner); }

    // One device, one copy: there is never a conflict to settle.
    public static void tessara_restoreConflictFromServerData() {}

    public static void tessara_replaceConflictFromLocalData() {}

    public static String tessara_anonymousOwner() { return "desk-player"; }

    // --- Downloads: the desk has no download manager; nothing is ever queued.

    public static boolean tessara_downloadManagerDownloadFile(String fileName, String url, String checksum, String cargo) {
        Desk.log("no download manager on the desk: " + fileName);
        return false;
    }

    public static boolean tessara_downloadManagerPause(String fileName) { return false; }

    public static boolean tessara_downloadManagerResume(String fileName) { return false; }

    public static boolean tessara_downloadManagerCancel(String fileName) { return false; }

    public static void tessara_downloadManagerPauseAll() {}

    public static void tessara_downloadManagerResumeAll() {}

    public static String tessara_downloadManagerQuery(String fileNames) { return "[]"; }

    public static String tessara_downloadManagerQueryAll() { return "[]"; }

    // --- Facebook

    public static void tessara_facebookLoginWithReadPermissions() { DeskFacebook.login(); }

    public static void tessara_facebookLoginWithReadPermissions(String permissions) { DeskFacebook.login(); }

    public static void tessara_facebookLoginWithPublishPermissions(String permissions) { DeskFacebook.login(); }

    public static void tessara_facebookLogout() { DeskFacebook.logout(); }

    public static boolean tessara_isFacebookLoggedIn() { return DeskFacebook.isLoggedIn(); }

    public static void tessara_facebookShowDialog(String dialog, String cargo, String params) {
        DeskFacebook.showDialog(dialog, cargo);
    }

    public static void tessara_facebookExecuteApi(String graphPath, String permissions, String params, String cargo,
                                                  int method) {
        DeskFacebook.executeApi(graphPath, permissions, params, cargo);
    }

    // --- Events

    public static void tessara_reportTessaraAppEvent(String name, String params) {
        Desk.log("app event " + name + " " + params);
        // The SDK answers this event by showing its support page as a takeover; the desk has no
        // page to show, so the takeover opens and closes at once and reports its end, as the
        // SDK does when the player leaves the page.
        if ("customersupport".equals(name)) {
            String message = generic("{}");
            Desk.later(100, () -> {
                TessaraCallBack.nativeOnTakeoverRequestStart(message);
                TessaraCallBack.nativeOnTakeoverLoad(message);
                TessaraCallBack.nativeOnTakeoverDismiss(message);
                TessaraCallBack.nativeOnTakeoverRequestEnd(message);
            });
        }
    }

    public static void tessara_executeAPI(String name, String params) { Desk.log("api " + name + " " + params); }

    // --- State

    public static boolean tessara_isReady() { return true; }

    public static int tessara_getAppStatus() { return 1; }

    public static String tessara_getDeviceID() {
        return Json.object()
                .text("installID", "desk-install")
                .text("androidID", "desk")
                .text("odin1", "desk-odin")
                .text("openudid", "desk-openudid")
                .text("serialNo", "desk-0001")
                .toString();
    }

    public static String tessara_getTessaraEnvarsCargo() { return "{}"; }

    // No push service on the desk.
    public static String tessara_getPushDeviceToken() { return ""; }
}
