/*
 * Supplies the two slot-specific helpers for reading the configuration: a log label by position,
 * and a strict integer parser that trims the text itself and leaves digits and range to
 * from_chars.
 */
#include "game/startup/remote_ad_config.h"

#include <cctype>
#include <charconv>

namespace wrapline {

const char* remote_config_log_prefix(size_t slot) {
    static const char* const first[] = {"ironads", "Apopen",  "on",      "OnVpn----", "Banneid",
                                        "Interid", "Rewadid", "Apopen",  "IronOn"};
    // Slots 0 to 8 have their own label; every later one shares the last.
    if (slot < std::size(first)) return first[slot];
    return "IronRectenglId";
}

std::optional<int> parse_inter_timer(const std::string& text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    // from_chars takes a minus but no plus.
    if (begin < end && text[begin] == '+' && end - begin > 1 && text[begin + 1] != '-') ++begin;
    int value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    auto [stop, error] = std::from_chars(first, last, value);
    // Rejects empty text, trailing characters and overflow: "12s" and "2147483648" give nothing,
    // while "+5" gives 5 and "-5" gives -5.
    if (first == last || error != std::errc() || stop != last) return std::nullopt;
    return value;
}

}  // namespace wrapline
