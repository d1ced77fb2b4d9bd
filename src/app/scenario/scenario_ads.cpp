/*
 * Closes or rewards the ad held by the runtime's AdScreen and compares ad states kept by the
 * simulated SDKs. A step that finds no fitting ad is reported through checks_.fail and does not
 * stop the run. Only a matching state calls pass(); closing and earning report nothing when they
 * succeed.
 */
#include "app/scenario/scenario_ads.h"

#include "app/scenario/scenario_checks.h"
#include "engine/runtime.h"
#include "platform/simulated_ads/ad_screen.h"
#include "platform/simulated_ads/simulated_google_ads.h"
#include "platform/simulated_ads/simulated_mediation.h"

namespace wrapline {

void ScenarioAds::act(const ScenarioStep& step, const AdClose&) {
    AdScreen* screen = ad_screen_of(rt_);
    if (!screen || !screen->close()) checks_.fail(step, "a full-screen ad on screen", "none");
}

void ScenarioAds::act(const ScenarioStep& step, const AdEarn&) {
    AdScreen* screen = ad_screen_of(rt_);
    const FullScreenOnScreen* ad = screen ? screen->full_screen() : nullptr;
    // The tests go from no ad, to an ad of the wrong kind, to a reward already earned, so each
    // failure names its own cause and earn() is tried only on a rewarded ad.
    if (!ad)
        checks_.fail(step, "a rewarded ad on screen", "none");
    else if (!ad->rewarded())
        checks_.fail(step, "a rewarded ad on screen", ad_key_name(ad->key));
    else if (!screen->earn())
        checks_.fail(step, "a reward left to earn", "it already earned");
}

void ScenarioAds::check(const ScenarioStep& step, const ExpectAd& c) {
    // Stays unset when the runtime's SDK is not the simulated one, which gets a message of its own
    // below.
    std::optional<AdState> state;
    if (c.key.network == AdNetwork::Mediation) {
        if (auto* sdk = dynamic_cast<SimulatedMediationSdk*>(&rt_.mediation())) state = sdk->state_of(c.key);
    } else if (auto* sdk = dynamic_cast<SimulatedGoogleAdSdk*>(&rt_.google_ads())) {
        state = sdk->state_of(c.key);
    }
    const std::string expected = ad_key_name(c.key) + " " + std::string(ad_state_name(c.state));
    if (!state)
        checks_.fail(step, expected, "no simulated SDK");
    else if (*state != c.state)
        checks_.fail(step, expected, std::string(ad_state_name(*state)));
    else
        checks_.pass();
}

}  // namespace wrapline
