#pragma once
// The 26 slot names of the remote configuration, in slot order: the keys of
// content/remote-config.json, and the order the plugin answers in.

#include <string>
#include <vector>

namespace wrapline::testing {

inline const std::vector<std::string>& remote_config_slots() {
    static const std::vector<std::string> slots = {
        "IronAds",       "ZovilId",       "ZovilBannerId",     "PreLoad",        "PostLoad",
        "GoogleBanner1", "GoogleInter1",  "GoogleRewad1",      "GoogleAppOpen",  "GoogleRecatengle",
        "GoogleBanner2", "GoogleInter2",  "GoogleRewad2",      "GoogleAppOpen2", "GoogleRecatengle2",
        "OnVpn",         "ServerCallFalse", "ServerCallTrue",  "AppOpenStetush", "AdsPerameter",
        "InterTimer",    "PrivacyPolicy", "RewardsPanel",      "SkinPanel",      "SpinAndWin",
        "UltimateOffer"};
    return slots;
}

}  // namespace wrapline::testing
