#pragma once
// How the simulated ads behave in play (window and headless), read from
// content/ads-profile.json so a player can change it: how long loads take and
// how often they find no ad, per key or for all, how full-screen ads end, and
// the texts and colours of the "Ad" cards. Scenarios take only the cards;
// their loads follow their `ads` lines.
//
//   { "load": { "fill_seconds": 1.5, "no_fill_chance": 0.15,
//               "keys": { "google1.rewarded": { "fill_seconds": 2.5 } } },
//     "full_screen": { "reward_countdown_seconds": 5, "headless_close_seconds": 4 },
//     "cards": { "banner": { "title": "Ad", "text": "...", "background": "#rrggbb",
//                            "foreground": "#rrggbb", "accent": "#rrggbb" }, ... } }
//
// Every part may be left out; what is left out keeps the built-in value.

#include <map>
#include <string>

#include "platform/simulated_ads/ad_key.h"
#include "platform/simulated_ads/ad_plan.h"
#include "platform/simulated_ads/ad_screen.h"

namespace wrapline {

struct AdsProfile {
    AdOdds odds{1.5, 0.15};
    std::map<AdKey, AdOdds> per_key;
    double reward_countdown = 5;
    double headless_close = 4;
    AdCards cards = default_ad_cards();

    static AdCards default_ad_cards();
};

struct AdsProfileResult {
    AdsProfile profile;  // the built-in one when `error` is set
    std::string error;   // "FILE: FIELD: what is wrong"
    bool ok() const { return error.empty(); }
};

AdsProfileResult parse_ads_profile(const std::string& text, const std::string& file);
// A missing file is an error too; the caller logs it and plays on with the
// built-in profile.
AdsProfileResult read_ads_profile(const std::string& path);

}  // namespace wrapline
