package org.vantrel.lib;

/**
 * Loads the game library into the desktop VM the way the Android activity does. It must be loaded
 * from a class of the application class loader: the VM links the native methods of a class only
 * against libraries its own loader loaded, and a load from native code without a Java caller would
 * only search the VM's boot library path.
 */
public final class GameLibrary {
    private GameLibrary() {}

    public static void load() {
        System.loadLibrary("quillora");
    }
}
