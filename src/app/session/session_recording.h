#pragma once
// A played session written down as a scenario: the stage it started from
// (seed, frame rate, stored values, the configuration answer, the answer
// each ad load got) and every step taken, with the idle frames between them.
// The steps are kept as script text, append-only and bounded, so a crash
// handler can write them out as they are.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/scenario/remote_config_file.h"
#include "app/scenario/scenario_script.h"
#include "engine/store/store.h"
#include "platform/simulated_ads/ad_plan.h"

namespace wrapline {

struct RecordedStage {
    std::uint64_t seed = 1;
    int fps = 60;
    std::map<std::string, StoreValue> prefs;  // the store as the session began
    RemoteConfigSlots config;                 // what the plugin answers
};

class SessionRecording {
public:
    // Room for hours of ordinary play: idle time takes one line a stretch.
    static constexpr std::size_t kDefaultStepBytes = std::size_t(1) << 20;
    static constexpr const char* kEndLine = "end\n";

    explicit SessionRecording(RecordedStage stage, std::size_t step_bytes = kDefaultStepBytes);

    // The answer an ad load got, in request order.
    void ad_answered(AdKey key, const AdAnswer& answer);
    // Frames that ran with nothing else happening.
    void idle_frames(int n = 1) { pending_frames_ += n; }
    // A step as it was taken (the idle frames before it go first).
    void step(const Command& command);

    // The whole script.
    std::string text() const { return header() + steps_ + pending_line() + kEndLine; }
    // Its parts, in order: `recording`, the stage lines and `boot`; the
    // steps; the idle frames since the last step ("frames N" or nothing);
    // the end line, without which the runner refuses the script as cut.
    std::string header() const;
    const std::string& steps() const { return steps_; }
    std::string pending_line() const;
    // Whether old steps were dropped to stay in bounds: the script then no
    // longer replays the session from its start.
    bool cut() const { return cut_; }
    // Grows whenever header() would change.
    std::uint64_t header_version() const { return header_version_; }

private:
    void flush_frames();
    void append(const std::string& line);

    RecordedStage stage_;
    std::size_t step_bytes_;
    std::map<AdKey, std::vector<AdAnswer>> ads_;
    std::string steps_;
    int pending_frames_ = 0;
    bool cut_ = false;
    std::uint64_t header_version_ = 0;
};

// Writes the recording's script to `file`, whole or not at all (a link there
// is followed: the file is the player's own choice), and says so on stdout
// (on stderr when it cannot).
bool write_recording(const SessionRecording& recording, const std::string& file);

}  // namespace wrapline
