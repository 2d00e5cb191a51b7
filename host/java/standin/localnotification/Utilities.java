package localnotification;

import java.util.HashMap;
import java.util.Map;
import java.util.concurrent.ScheduledFuture;
import org.vantrel.desk.Desk;

/**
 * Local notifications on the desk: submitLocalNotification(id, delaySeconds, title, text) shows
 * (logs) the notification when it is due; cancelLocalNotification(id) withdraws it.
 */
public final class Utilities {
    private static final Map<Integer, ScheduledFuture<?>> scheduled = new HashMap<>();

    private Utilities() {}

    public static synchronized void submitLocalNotification(int id, int delaySeconds, String title, String text) {
        cancelLocalNotification(id);
        long millis = Math.max(0, delaySeconds) * 1000L;
        scheduled.put(id, Desk.at(millis, () -> Desk.log("notification " + id + ": " + title + " - " + text)));
    }

    public static synchronized void cancelLocalNotification(int id) {
        ScheduledFuture<?> pending = scheduled.remove(id);
        if (pending != null) pending.cancel(false);
    }
}
