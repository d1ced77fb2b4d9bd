package com.myplugin;

import java.io.IOException;
import java.util.LinkedHashMap;
import java.util.Map;

/**
 * Reads one JSON object whose values are texts (numbers, true, false and null
 * are kept as the text they are written as). Anything nested is refused: the
 * remote configuration is flat.
 */
final class FlatJson {
    private final String s;
    private int at;

    private FlatJson(String s) {
        this.s = s;
    }

    static Map<String, String> parseObject(String text) throws IOException {
        FlatJson p = new FlatJson(text);
        Map<String, String> out = p.object();
        p.space();
        if (p.at != p.s.length()) throw p.error("text after the object");
        return out;
    }

    private Map<String, String> object() throws IOException {
        Map<String, String> out = new LinkedHashMap<>();
        space();
        expect('{');
        space();
        if (peek() == '}') {
            at++;
            return out;
        }
        for (;;) {
            space();
            String key = string();
            space();
            expect(':');
            space();
            out.put(key, value());
            space();
            char c = next();
            if (c == '}') return out;
            if (c != ',') throw error("expected , or }");
        }
    }

    private String value() throws IOException {
        char c = peek();
        if (c == '"') return string();
        if (c == '{' || c == '[') throw error("nested values are not allowed");
        int start = at;
        while (at < s.length() && ",} \t\r\n".indexOf(s.charAt(at)) < 0) at++;
        String word = s.substring(start, at);
        if (word.isEmpty()) throw error("expected a value");
        if (!word.matches("true|false|null|-?\\d+(\\.\\d+)?([eE][+-]?\\d+)?")) throw error("bad value " + word);
        return word;
    }

    private String string() throws IOException {
        expect('"');
        StringBuilder b = new StringBuilder();
        for (;;) {
            char c = next();
            if (c == '"') return b.toString();
            if (c < 0x20) throw error("control character in a text");
            if (c != '\\') {
                b.append(c);
                continue;
            }
            char e = next();
            switch (e) {
                case '"': case '\\': case '/': b.append(e); break;
                case 'b': b.append('\b'); break;
                case 'f': b.append('\f'); break;
                case 'n': b.append('\n'); break;
                case 'r': b.append('\r'); break;
                case 't': b.append('\t'); break;
                case 'u':
                    if (at + 4 > s.length()) throw error("short \\u escape");
                    try {
                        b.append((char) Integer.parseInt(s.substring(at, at + 4), 16));
                    } catch (NumberFormatException x) {
                        throw error("bad \\u escape");
                    }
                    at += 4;
                    break;
                default: throw error("bad escape \\" + e);
            }
        }
    }

    private void space() {
        while (at < s.length() && " \t\r\n".indexOf(s.charAt(at)) >= 0) at++;
    }

    private char peek() throws IOException {
        if (at >= s.length()) throw error("unexpected end");
        return s.charAt(at);
    }

    private char next() throws IOException {
        char c = peek();
        at++;
        return c;
    }

    private void expect(char c) throws IOException {
        if (next() != c) throw error("expected " + c);
    }

    private IOException error(String what) {
        return new IOException("bad JSON at character " + at + ": " + what);
    }
}
