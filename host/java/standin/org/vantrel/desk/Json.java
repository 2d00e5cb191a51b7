package org.vantrel.desk;

import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/** The little JSON the desk stand-in writes: objects with text, number and bool members. */
public final class Json {
    private Json() {}

    public static String quote(String text) {
        StringBuilder out = new StringBuilder("\"");
        for (char c : text.toCharArray()) {
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                case '\t': out.append("\\t"); break;
                default:
                    if (c < 0x20) {
                        out.append(String.format("\\u%04x", (int) c));
                    } else {
                        out.append(c);
                    }
            }
        }
        return out.append('"').toString();
    }

    /** An object builder keeping member order. */
    public static final class Obj {
        private final Map<String, String> members = new LinkedHashMap<>();

        public Obj text(String key, String value) {
            members.put(key, quote(value));
            return this;
        }

        public Obj number(String key, long value) {
            members.put(key, Long.toString(value));
            return this;
        }

        public Obj flag(String key, boolean value) {
            members.put(key, Boolean.toString(value));
            return this;
        }

        /** A member whose value is JSON text of its own, carried as a string. */
        public Obj jsonText(String key, String json) {
            return text(key, json);
        }

        public Obj textArray(String key, List<String> values) {
            members.put(key, array(values));
            return this;
        }

        @Override
        public String toString() {
            StringBuilder out = new StringBuilder("{");
            for (Map.Entry<String, String> member : members.entrySet()) {
                if (out.length() > 1) out.append(',');
                out.append(quote(member.getKey())).append(':').append(member.getValue());
            }
            return out.append('}').toString();
        }
    }

    public static Obj object() {
        return new Obj();
    }

    /** A JSON array of strings. */
    public static String array(List<String> values) {
        StringBuilder out = new StringBuilder("[");
        for (String value : values) {
            if (out.length() > 1) out.append(',');
            out.append(quote(value));
        }
        return out.append(']').toString();
    }

    /** The string elements of a JSON array of plain strings such as ["coins_100","cash_10"]. */
    public static List<String> parseTextArray(String json) {
        List<String> values = new java.util.ArrayList<>();
        if (json == null) return values;
        java.util.regex.Matcher matcher = java.util.regex.Pattern.compile("\"((?:[^\"\\\\]|\\\\.)*)\"").matcher(json);
        while (matcher.find()) values.add(matcher.group(1).replace("\\\"", "\"").replace("\\\\", "\\"));
        return values;
    }
}
