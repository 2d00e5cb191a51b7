package localnotification;

import org.vantrel.lib.VantrelActivity;
import testdouble.CallLog;

/** Test double of the local-notification utilities: records what the game schedules and cancels. */
public final class Utilities {
    public static final CallLog log = new CallLog(VantrelActivity.class);

    private Utilities() {}

    public static String takeCalls() { return log.take(); }

    /** The player opened a notification carrying `text`. */
    public static void receive(String text) { log.callBack("nativeLocalNotificationReceive", text); }

    public static void receiveFromOtherThread(String text) throws InterruptedException {
        log.callBackFromOtherThread("nativeLocalNotificationReceive", text);
    }

    public static void submitLocalNotification(int first, int second, String firstText, String secondText) {
        log.record("submitLocalNotification", first, second, firstText, secondText);
    }

    public static void cancelLocalNotification(int id) {
        log.record("cancelLocalNotification", id);
    }
}
