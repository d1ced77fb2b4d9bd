#pragma once
// `RemoteAdConfig`: the 26 texts the plugin answers, read by position. The
// slot names are the loading screen's fields (and the keys of
// content/remote-config.json).

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace wrapline {

inline constexpr size_t kRemoteConfigSlots = 26;

inline constexpr std::array<std::string_view, kRemoteConfigSlots> kRemoteConfigSlotNames = {
    "IronAds",       "ZovilId",         "ZovilBannerId",  "PreLoad",        "PostLoad",
    "GoogleBanner1", "GoogleInter1",    "GoogleRewad1",   "GoogleAppOpen",  "GoogleRecatengle",
    "GoogleBanner2", "GoogleInter2",    "GoogleRewad2",   "GoogleAppOpen2", "GoogleRecatengle2",
    "OnVpn",         "ServerCallFalse", "ServerCallTrue", "AppOpenStetush", "AdsPerameter",
    "InterTimer",    "PrivacyPolicy",   "RewardsPanel",   "SkinPanel",      "SpinAndWin",
    "UltimateOffer"};

// The debug line prefix of slots 0 to 21; slots 22 to 25 are not logged.
inline constexpr size_t kLoggedSlots = 22;
const char* remote_config_log_prefix(size_t slot);

// Slot 20, the interstitial interval: a decimal 32-bit integer, blanks around
// it allowed (" 30 "); nothing for anything else ("30.5", "").
std::optional<int> parse_inter_timer(const std::string& text);

}  // namespace wrapline
