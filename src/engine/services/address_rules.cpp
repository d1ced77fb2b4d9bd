/*
 * Tests an address for a known scheme, then for something after it, then byte by byte; the first
 * rule broken gives the reason, which the log line repeats.
 */
#include "engine/services/address_rules.h"

#include <array>

#include "engine/core/log.h"

namespace wrapline {

namespace {
constexpr std::array<std::string_view, 3> opened_schemes = {"http://", "https://", "market://"};
}

std::optional<std::string> address_refusal(std::string_view address) {
    std::string_view scheme;
    for (std::string_view s : opened_schemes)
        if (address.substr(0, s.size()) == s) scheme = s;
    if (scheme.empty()) return "only http://, https:// and market:// addresses are opened";
    if (address.size() == scheme.size()) return "there is nothing after " + std::string(scheme);
    for (char c : address) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
        // character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return "an address holds no blank or control character";
    }
    return std::nullopt;
}

std::string refused_address_line(std::string_view address, const std::string& why) {
    return "not opening " + quoted_for_log(address) + ": " + why;
}

}  // namespace wrapline
