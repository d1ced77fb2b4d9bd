#pragma once
// The one place a runtime gets its outside SDKs: the simulated Google ad,
// mediation and push SDKs, and the screen their ads show on. Every runtime
// the app makes (scenario, shot, window, headless) is equipped here.

#include <map>
#include <string>
#include <vector>

#include "app/scenario/scenario_script.h"

namespace wrapline {

class Runtime;

enum class SdkMode {
    Scenario,  // loads as the script's `ads` lines say; full-screen ads wait for `ad close`/`ad earn`
    Window,    // loads by the profile; a rewarded ad counts down, the player closes the ad
    Headless,  // loads by the profile; a full-screen ad closes itself after a few seconds
};

struct SdkSetup {
    SdkMode mode = SdkMode::Scenario;
    // The remote configuration in use; empty: <content>/remote-config.json.
    std::string config_file;
    std::vector<ConfigAssignment> config;           // a scenario's `config SLOT=TEXT` lines
    std::map<AdKey, std::vector<AdBehaviour>> ads;  // a scenario's `ads` lines
    // Play in a live session: the session, not the SDKs, earns and closes
    // full-screen ads (as the mode's timing says), and hears every load's
    // answer, so that it can write both down.
    bool live = false;
    AdPlan::Observer on_answer;
};

void equip_with_sdks(Runtime& rt, const SdkSetup& setup);

}  // namespace wrapline
