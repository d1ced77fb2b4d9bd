/*
 * Reads the ad profile and the remote configuration, then builds the simulated ad, mediation and
 * push SDKs and the ad screen from them. equip_with_sdks drives the whole path: the profile comes
 * first because the screen's timing and both ad plans are made from it. A read that reports an
 * error is at most logged, and the set-up goes on.
 */
#include "app/scenario/sdk_setup.h"

#include <filesystem>

#include "app/scenario/remote_config_file.h"
#include "engine/runtime.h"
#include "platform/simulated_ads/ad_screen.h"
#include "platform/simulated_ads/ads_profile.h"
#include "platform/simulated_ads/simulated_google_ads.h"
#include "platform/simulated_ads/simulated_mediation.h"
#include "platform/simulated_ads/simulated_push.h"

namespace wrapline {

namespace {

std::string content_file(const Runtime& rt, const char* name) {
    return (std::filesystem::path(rt.options().content_dir) / name).string();
}

struct ProfileReading {
    AdsProfileResult read;
    bool missing = false;
};

// Play says when its files are missing; a scenario's content may well have none.
AdsProfile profile_of(Runtime& rt, bool play) {
    const std::string path = content_file(rt, "ads-profile.json");
    // Fresh runtimes of one thread's memo read it once; each says what it found.
    const auto reading = remembered<ProfileReading>(rt.content_memo(), path, [&path] {
        ProfileReading r{read_ads_profile(path)};
        // An unreadable folder is not a missing file: it is said, and never thrown.
        std::error_code ec;
        // exists() answers false both for an absent file and for one it could not look up, but
        // only the second sets ec. Testing !ec keeps that second case out of missing, so even a
        // scenario warns about it.
        r.missing = !r.read.ok() && !std::filesystem::exists(path, ec) && !ec;
        return r;
    });
    const AdsProfileResult& read = reading->read;
    if (!read.ok() && (play || !reading->missing))
        rt.log().warning("ads profile: " + read.error + "; using the built-in one");
    return read.profile;
}

std::vector<std::string> second_set_units(Runtime& rt, const SdkSetup& setup, bool play) {
    const std::string path = setup.config_file.empty() ? content_file(rt, "remote-config.json") : setup.config_file;
    const auto kept = remembered<RemoteConfigFile>(rt.content_memo(), path, [&path] { return read_remote_config(path); });
    const RemoteConfigFile& file = *kept;
    // A scenario stays quiet only when the default file is absent. A file named in
    // setup.config_file is expected to be there, so its absence is warned about in every mode.
    if (!file.ok() && (play || !file.missing || !setup.config_file.empty()))
        rt.log().warning("remote configuration: " + file.error);
    const RemoteConfigSlots slots = with_assignments(file.slots, setup.config);
    // The last slot belongs to the set, so the end iterator has to stand one past it.
    return {slots.begin() + first_second_set_slot, slots.begin() + last_second_set_slot + 1};
}

// Only a plan drawn by odds reports to on_answer; a scripted plan uses neither the observer nor
// the seed.
AdPlan plan_of(const SdkSetup& setup, const AdsProfile& profile, uint64_t seed) {
    if (setup.mode != SdkMode::Scenario) {
        AdPlan plan = AdPlan::by_odds(profile.odds, profile.per_key, seed);
        plan.set_observer(setup.on_answer);
        return plan;
    }
    std::map<AdKey, std::vector<AdAnswer>> entries;
    for (const auto& [key, lines] : setup.ads)
        for (const AdBehaviour& line : lines) entries[key].push_back(line);
    return AdPlan::scripted(std::move(entries));
}

// A scenario sets neither duration, so both keep the defaults of FullScreenTiming.
FullScreenTiming timing_of(const SdkSetup& setup, const AdsProfile& profile) {
    const SdkMode mode = setup.mode;
    FullScreenTiming timing;
    if (mode == SdkMode::Window) timing.reward_countdown = profile.reward_countdown;
    if (mode == SdkMode::Headless) timing.close_after = profile.headless_close;
    timing.ends_by_itself = !setup.live;
    return timing;
}

}  // namespace

void equip_with_sdks(Runtime& rt, const SdkSetup& setup) {
    const bool play = setup.mode != SdkMode::Scenario;
    const AdsProfile profile = profile_of(rt, play);
    // The screen first: the ad SDKs show on it from their start.
    rt.add_subsystem<AdScreen>(timing_of(setup, profile), profile.cards);
    // Each SDK draws its no-fills from a generator of its own.
    SimulatedGoogleSetup google;
    google.plan = plan_of(setup, profile, rt.options().seed);
    google.second_set_units = second_set_units(rt, setup, play);
    rt.set_google_ads(std::make_unique<SimulatedGoogleAdSdk>(rt, std::move(google)));
    // With the same seed, both plans of a played session would be built from identical inputs.
    rt.set_mediation(std::make_unique<SimulatedMediationSdk>(rt, plan_of(setup, profile, rt.options().seed + 1)));
    rt.set_push(std::make_unique<SimulatedPushSdk>(rt.log()));
}

}  // namespace wrapline
