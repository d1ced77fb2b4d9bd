#pragma once
// Which ads a simulated answer is for: the ad network (the two Google unit
// sets and the mediation network) and the ad format. Scenario `ads` lines and
// the play profile are keyed by it ("google1.interstitial").

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace wrapline {

enum class AdNetwork { Google1, Google2, Mediation };
enum class AdFormat { Banner, Rectangle, Interstitial, Rewarded, AppOpen };

// In the order of the enumerators they name.
inline constexpr std::array<std::string_view, 3> ad_network_names = {"google1", "google2", "mediation"};
inline constexpr std::array<std::string_view, 5> ad_format_names = {"banner", "rectangle", "interstitial", "rewarded",
                                                                    "appopen"};

struct AdKey {
    AdNetwork network = AdNetwork::Google1;
    AdFormat format = AdFormat::Banner;
    friend auto operator<=>(const AdKey&, const AdKey&) = default;
};

std::string_view ad_network_name(AdNetwork network);  // "google1"
std::string_view ad_format_name(AdFormat format);     // "interstitial"
std::string ad_key_name(AdKey key);                   // "google1.interstitial"
std::optional<AdFormat> ad_format_from_name(std::string_view name);
// "google1.interstitial" back to its key; nullopt for anything else.
std::optional<AdKey> ad_key_from_name(std::string_view name);

// How far the ads of one key have come, as `expect ad` reads it: one is on
// the screen; else one is loaded and ready; else none.
enum class AdState { Shown, Loaded, None };
inline constexpr std::array<std::string_view, 3> ad_state_names = {"shown", "loaded", "none"};
inline std::string_view ad_state_name(AdState state) { return ad_state_names[static_cast<size_t>(state)]; }

// A full-screen format: interstitial, rewarded or app-open.
inline bool is_full_screen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen;
}

}  // namespace wrapline
