#pragma once
// `RemoteAdConfig`: the 26 texts the plugin answers, read by position. The
// slot names are the loading screen's fields (and the keys of
// content/remote-config.json).

#include <array>
#include <optional>
#include <string>

namespace wrapline {

inline constexpr size_t kRemoteConfigSlots = 26;

// In slot order: "IronAds", "ZovilId", ... "UltimateOffer".
const std::array<const char*, kRemoteConfigSlots>& remote_config_slot_names();

// The debug line prefix of slots 0 to 21; slots 22 to 25 are not logged.
inline constexpr size_t kLoggedSlots = 22;
const char* remote_config_log_prefix(size_t slot);

// Slot 20, the interstitial interval: a decimal 32-bit integer, blanks around
// it allowed (" 30 "); nothing for anything else ("30.5", "").
std::optional<int> parse_inter_timer(const std::string& text);

}  // namespace wrapline
