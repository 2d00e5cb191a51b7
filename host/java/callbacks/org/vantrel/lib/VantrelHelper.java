package org.vantrel.lib;

/**
 * The engine's text utilities on the Java side: characters are counted and cut as the platform
 * counts them (code points, so a letter outside the basic plane is one character, not two).
 */
public final class VantrelHelper {
    private VantrelHelper() {}

    public static int utf8StringLength(String text) {
        return text.codePointCount(0, text.length());
    }

    /** The characters from index {@code from} up to, not including, {@code to}; clamped to the text. */
    public static String utf8StringSubStringFromIndex(String text, int from, int to) {
        int length = utf8StringLength(text);
        int start = Math.max(0, Math.min(from, length));
        int end = Math.max(start, Math.min(to, length));
        return text.substring(text.offsetByCodePoints(0, start), text.offsetByCodePoints(0, end));
    }
}
