#pragma once
// The ad commands of a scenario, on the simulated SDKs: `ad close` and
// `ad earn` act on the full-screen ad on screen, `expect ad` reads how far
// the ads of one network and format have come.

#include "app/scenario/scenario_script.h"

namespace wrapline {

class Runtime;
class ScenarioChecks;

class ScenarioAds {
public:
    ScenarioAds(Runtime& rt, ScenarioChecks& checks) : rt_(rt), checks_(checks) {}

    // The ad leaves the screen now; its closed event, and the game's resume,
    // come in the next frame.
    void act(const ScenarioStep& step, const AdClose& c);
    // The rewarded ad on screen earns its reward: the event comes in the next
    // frame, and the ad stays on screen until it is closed.
    void act(const ScenarioStep& step, const AdEarn& c);
    void check(const ScenarioStep& step, const ExpectAd& c);

private:
    Runtime& rt_;
    ScenarioChecks& checks_;
};

}  // namespace wrapline
