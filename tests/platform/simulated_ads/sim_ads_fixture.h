/*
 * Supplies runtime options that point at the tests' own content folder, and turns SDK callbacks
 * into text lines a test can compare in one go. Both listen() overloads walk a table of events and
 * subscribe a lambda for each entry; the lambdas work out the detail text and meet in add(), which
 * stamps the frame. They hold the recorder's address, so it must stay in place and outlive the
 * last delivery.
 */
#pragma once
// A bare runtime with the simulated ad SDKs, and a recorder of the events
// they deliver: "NAME.Event@FRAME".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime.h"
#include "engine/sdk/ad_event_names.h"
#include "platform/simulated_ads/ad_screen.h"
#include "support/log_lines.h"

namespace wrapline::testing {

inline RuntimeOptions sim_ads_options(double fps = 60) {
    RuntimeOptions o;
    o.content_dir = WRAPLINE_SOURCE_DIR "/tests/support/content";
    o.fps = fps;
    return o;
}

class EventRecorder {
public:
    // The constructing thread becomes the one add() compares with, so build the recorder on the
    // thread that runs the frames.
    explicit EventRecorder(Runtime& rt) : rt_(rt), main_(std::this_thread::get_id()) {}

    void add(const std::string& name, const char* event, const std::string& detail = {}) {
        // Nothing here lowers the flag again, not even take(), so one check at a test's end covers
        // the whole run.
        if (std::this_thread::get_id() != main_) off_main_thread = true;
        // At frame 3, add("ad", "Paid", "USD 5") gives "ad.Paid(USD 5)@3"; with an empty detail
        // the brackets go too: "ad.Paid@3".
        lines.push_back(name + "." + event + (detail.empty() ? "" : "(" + detail + ")") + "@" +
                        std::to_string(rt_.time().frame));
    }
    // Every event of a Google ad object.
    void listen(GoogleAdSdk& sdk, AdObject ad, const std::string& name) {
        for (auto [event, label] : google_ad_events)
            sdk.on(ad, event, [this, name, event = event, label = label](const GoogleAdEventData& e) {
                std::string detail = is_failure(event) ? e.error.text() : std::string();
                if (event == GoogleAdEvent::Paid) detail = e.currency + " " + std::to_string(e.value);
                add(name, label, detail);
            });
    }
    // Every event of the mediation SDK.
    void listen(MediationSdk& sdk) {
        for (auto [event, label] : mediation_events)
            sdk.on(event, [this, event = event, label = label](const MediationEventData& e) {
                std::string detail = is_failure(event) ? e.error.text() : std::string();
                if (event == MediationEvent::RewardedVideoAvailabilityChanged) detail = e.available ? "true" : "false";
                if (event == MediationEvent::RewardedVideoRewarded)
                    detail = e.placement.reward_name + " " + std::to_string(e.placement.reward_amount);
                add("mediation", label, detail);
            });
    }
    // The lines so far, and none again.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    bool off_main_thread = false;

private:
    Runtime& rt_;
    std::thread::id main_;
};

}  // namespace wrapline::testing
