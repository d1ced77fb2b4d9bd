/*
 * Converts ad networks, formats and their pairs to names and back. Both directions go through the
 * name arrays in the header, where a name's index is its enumerator's value, so arrays and enums
 * must change together. Matching is exact, including case.
 */
#include "platform/simulated_ads/ad_key.h"

namespace wrapline {

namespace {
template <size_t N>
std::optional<size_t> index_in(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return i;
    return std::nullopt;
}
}  // namespace

std::string_view ad_network_name(AdNetwork network) { return ad_network_names[static_cast<size_t>(network)]; }
std::string_view ad_format_name(AdFormat format) { return ad_format_names[static_cast<size_t>(format)]; }

std::string ad_key_name(AdKey key) {
    return std::string(ad_network_name(key.network)) + "." + std::string(ad_format_name(key.format));
}

std::optional<AdFormat> ad_format_from_name(std::string_view name) {
    auto format = index_in(ad_format_names, name);
    if (!format) return std::nullopt;
    return static_cast<AdFormat>(*format);
}

std::optional<AdKey> ad_key_from_name(std::string_view name) {
    const size_t dot = name.find('.');
    // The split is at the first dot. "google1.banner.x" therefore fails, since "banner.x" is no
    // format, and so does a name without a dot.
    if (dot == std::string_view::npos) return std::nullopt;
    auto network = index_in(ad_network_names, name.substr(0, dot));
    auto format = ad_format_from_name(name.substr(dot + 1));
    if (!network || !format) return std::nullopt;
    return AdKey{static_cast<AdNetwork>(*network), *format};
}

}  // namespace wrapline
