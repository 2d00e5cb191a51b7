package org.vantrel.desk;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.ArrayList;
import java.util.List;
import java.util.Properties;
import tessara.TessaraCallBack;

/**
 * The SDK's app-state store on the desk: values per owner, kept in a properties file in the
 * services folder; "backup" copies it beside itself (the desk's cloud) and "restore" reads the copy.
 */
public final class DeskAppState {
    private static final Properties values = new Properties();
    private static boolean loaded;

    private DeskAppState() {}

    private static File file(String name) {
        return new File(Desk.stateDirectory(), name);
    }

    private static synchronized void ensureLoaded() {
        if (loaded) return;
        loaded = true;
        read(file("appstate.properties"));
    }

    private static boolean read(File from) {
        values.clear();
        if (!from.exists()) return false;
        try (InputStream in = new FileInputStream(from)) {
            values.load(in);
            return true;
        } catch (IOException e) {
            Desk.log("app state unreadable: " + e.getMessage());
            return false;
        }
    }

    private static boolean write(File to) {
        File temporary = new File(to.getPath() + ".tmp");
        try (OutputStream out = new FileOutputStream(temporary)) {
            values.store(out, "Quillora desk app state");
        } catch (IOException e) {
            Desk.log("app state not saved: " + e.getMessage());
            return false;
        }
        return temporary.renameTo(to);
    }

    private static String key(String owner, String name) {
        return owner + "/" + name;
    }

    public static synchronized boolean save(String owner) {
        ensureLoaded();
        return write(file("appstate.properties"));
    }

    public static synchronized boolean backup(String owner) {
        ensureLoaded();
        boolean done = write(file("appstate.properties")) && write(file("appstate-backup.properties"));
        String message = Json.object().text("owner", owner).toString();
        Desk.later(100, () -> {
            if (done) {
                TessaraCallBack.nativeOnAppStateBackupComplete(message);
            } else {
                TessaraCallBack.nativeOnAppStateBackupFail(message);
            }
        });
        return done;
    }

    public static synchronized boolean restore(String owner) {
        loaded = true;
        boolean done = read(file("appstate-backup.properties"));
        String message = Json.object().text("owner", owner).toString();
        Desk.later(100, () -> {
            if (done) {
                TessaraCallBack.nativeOnAppStateRestoreComplete(message);
            } else {
                TessaraCallBack.nativeOnAppStateRestoreFail(message);
            }
        });
        return done;
    }

    public static synchronized String names(String owner) {
        ensureLoaded();
        List<String> names = new ArrayList<>();
        for (String key : values.stringPropertyNames()) {
            if (key.startsWith(owner + "/")) names.add(key.substring(owner.length() + 1));
        }
        java.util.Collections.sort(names);
        return Json.array(names);
    }

    public static synchronized boolean set(String name, String value, String owner) {
        ensureLoaded();
        values.setProperty(key(owner, name), value);
        return true;
    }

    public static synchronized String get(String name, String owner) {
        ensureLoaded();
        return values.getProperty(key(owner, name));
    }

    public static synchronized boolean unset(String name, String owner) {
        ensureLoaded();
        return values.remove(key(owner, name)) != null;
    }

    public static synchronized boolean contains(String name, String owner) {
        ensureLoaded();
        return values.containsKey(key(owner, name));
    }
}
