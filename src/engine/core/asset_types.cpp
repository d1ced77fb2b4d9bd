/*
 * Converts colours between hex text and float channels from 0 to 1, two digits to a channel.
 * Either letter case is read; lower case is written.
 */
#include "engine/core/asset_types.h"

#include <cstdio>

namespace wrapline {

static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parse_color(const std::string& text, Color& out) {
    // Checking the length first guarantees whole digit pairs, so text[i + 1] below stays inside
    // the string.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1 and keeps that value for the seven-character form.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int hi = hex_digit(text[i]), lo = hex_digit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // For "#ff8000" the green pair is 8 * 16 + 0 = 128, giving about 0.502.
        channels[c] = float(hi * 16 + lo) / 255.0f;
    }
    // `out` is written only on success; a bad digit leaves the caller's colour as it was.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string format_color(Color c) {
    // Adding 0.5 rounds instead of truncating, so a parsed 128 / 255 comes back as 128 and prints
    // as "80".
    auto byte = [](float v) { return int(v * 255.0f + 0.5f); };
    char buf[16];
    if (byte(c.a) == 255)
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    else
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

}  // namespace wrapline
