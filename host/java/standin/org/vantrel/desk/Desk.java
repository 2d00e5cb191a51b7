package org.vantrel.desk;

import java.io.File;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * What the desk stand-in of the Android side shares: one background thread for the answers
 * (like the SDK, they come later and from another thread; the game hands them to its main
 * thread), a log on standard error, and the folder where state is kept.
 */
public final class Desk {
    private static final ScheduledExecutorService answers = Executors.newSingleThreadScheduledExecutor(task -> {
        Thread thread = new Thread(task, "desk-services");
        thread.setDaemon(true);
        return thread;
    });

    private Desk() {}

    /** Runs `answer` on the services thread after `millis`. */
    public static void later(long millis, Runnable answer) {
        answers.schedule(() -> {
            try {
                answer.run();
            } catch (RuntimeException | UnsatisfiedLinkError e) {
                log("answer failed: " + e);
            }
        }, millis, TimeUnit.MILLISECONDS);
    }

    public static java.util.concurrent.ScheduledFuture<?> at(long millis, Runnable work) {
        return answers.schedule(work, millis, TimeUnit.MILLISECONDS);
    }

    public static void log(String line) {
        System.err.println("[desk services] " + line);
    }

    /** The folder for kept state: the system property quillora.services.dir, else a temp folder. */
    public static File stateDirectory() {
        String configured = System.getProperty("quillora.services.dir");
        File folder = configured != null && !configured.isEmpty()
                ? new File(configured)
                : new File(System.getProperty("java.io.tmpdir"), "quillora-services");
        folder.mkdirs();
        return folder;
    }
}
