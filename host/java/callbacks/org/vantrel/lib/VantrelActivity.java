package org.vantrel.lib;

/**
 * The activity's side of local notifications: when the player opens one, the text it carried is
 * handed to the game (exported by libquillora.so as
 * Java_org_vantrel_lib_VantrelActivity_nativeLocalNotificationReceive).
 */
public class VantrelActivity {
    public static native void nativeLocalNotificationReceive(String text);
}
