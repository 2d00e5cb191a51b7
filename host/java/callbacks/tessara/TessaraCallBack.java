package tessara;

/**
 * The game's entry points for everything the services SDK reports back. Each native method is
 * exported by libquillora.so as Java_tessara_TessaraCallBack_nativeOn...; the text ones take one
 * JSON text. Call them on the game's main thread when you can: calls from other threads are
 * queued by the game and delivered on its main thread with the next frame.
 */
public final class TessaraCallBack {
    private TessaraCallBack() {}

    public static native void nativeOnPreviousCrashDetect();
    public static native void nativeOnFacebookLogin();
    public static native void nativeOnFacebookLogout();
    public static native void nativeOnFacebookCancelLogin();

    public static native void nativeOnFacebookSessionFail(String json);
    public static native void nativeOnFacebookApiResponse(String json);
    public static native void nativeOnFacebookApiFail(String json);
    public static native void nativeOnFacebookDialogResponse(String json);
    public static native void nativeOnFacebookDialogFail(String json);
    public static native void nativeOnFacebookDialogCancel(String json);
    public static native void nativeOnProductPackagesQueryComplete(String json);
    public static native void nativeOnProductPackagesQueryFail(String json);
    public static native void nativeOnProductsQueryComplete(String json);
    public static native void nativeOnProductsQueryFail(String json);
    public static native void nativeOnProductPurchaseComplete(String json);
    public static native void nativeOnProductPurchaseFail(String json);
    public static native void nativeOnProductPurchaseCancel(String json);
    public static native void nativeOnProductRestoreComplete(String json);
    public static native void nativeOnProductRestoreFail(String json);
    public static native void nativeOnProductMessageReceive(String json);
    public static native void nativeOnTextMessageReceive(String json);
    public static native void nativeOnPushMessageReceive(String json);
    public static native void nativeOnUntypedMessageReceive(String json);
    public static native void nativeOnTakeoverRequestStart(String json);
    public static native void nativeOnTakeoverLoad(String json);
    public static native void nativeOnTakeoverFail(String json);
    public static native void nativeOnTakeoverDismiss(String json);
    public static native void nativeOnTakeoverRequestEnd(String json);
    public static native void nativeOnBannerAdInit(String json);
    public static native void nativeOnBannerAdLoad(String json);
    public static native void nativeOnBannerAdFail(String json);
    public static native void nativeOnBannerAdDismiss(String json);
    public static native void nativeOnAppStateBackupComplete(String json);
    public static native void nativeOnAppStateBackupFail(String json);
    public static native void nativeOnAppStateRestoreComplete(String json);
    public static native void nativeOnAppStateRestoreFail(String json);
    public static native void nativeOnAppStateConflict(String json);
    public static native void nativeOnDownloadStart(String json);
    public static native void nativeOnDownloadProgressChange(String json);
    public static native void nativeOnDownloadPause(String json);
    public static native void nativeOnDownloadComplete(String json);
    public static native void nativeOnDownloadCancel(String json);
    public static native void nativeOnDownloadFail(String json);
    public static native void nativeOnNetworkStatusChange(String json);
    public static native void nativeOnNewAppVersionAvailable(String json);
    public static native void nativeOnGooglePushRegister(String json);
    public static native void nativeOnGooglePushRegistrationFail(String json);
    public static native void nativeOnGooglePushUnregister(String json);
}
