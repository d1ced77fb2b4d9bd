#pragma once
// A session played live (in the window, or headless), driven the way a
// scenario is: each frame takes one step (a pointer press, move or release,
// an ad's earn or close, or an idle frame) through the scenario runner's own
// acting path, and the session's recording writes the step down. So the
// recording replays what was played, and the black box always holds it.
//
// An exact session (`--record`) runs on the virtual clock, with the
// promotion address a scenario gets (a local port that refuses), so its
// replay matches it frame for frame; ordinary play keeps the real clock and
// the real promotion address, and its black box replays the same steps.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/session/black_box.h"
#include "app/scenario/closed_port.h"
#include "app/session/play_start.h"
#include "app/scenario/sdk_setup.h"
#include "app/session/session_recording.h"
#include "engine/core/math.h"
#include "engine/runtime.h"

namespace wrapline {

class ScenarioActor;

struct LiveSessionOptions {
    RuntimeOptions runtime;   // content and data folder, seed, log sinks
    std::string config_file;  // empty: the content's remote-config.json
    // How full-screen ads end: Window (a rewarded ad counts down, the player
    // closes) or Headless (they close after a few seconds).
    SdkMode ads = SdkMode::Window;
    bool exact = false;
    bool arm_for_crashes = true;
    // Where play starts; an exact session always starts at the loading screen.
    PlayStart start;
};

class LiveSession {
public:
    explicit LiveSession(LiveSessionOptions options);
    ~LiveSession();
    LiveSession(const LiveSession&) = delete;
    LiveSession& operator=(const LiveSession&) = delete;

    // Before `start`, the front end attaches its drawer and sound here.
    Runtime& runtime() { return *rt_; }
    // Opens the start scene; false (and a black box) when it did not load.
    bool start();

    // The player's pointer, in logical screen pixels; each takes effect in
    // a frame of its own, in order.
    void press(Vec2 screen);
    void move_to(Vec2 screen);
    void release();
    // The player pressed the close button of the full-screen ad.
    void close_ad();
    void pause();
    void resume();
    void quit();
    // The phone's back button (Escape).
    void back();
    // Adds checks of the state now: active scene, the panels under each
    // canvas, every stored value.
    void add_checks();
    void write_black_box(const std::string& why);

    // One frame, with the step it takes.
    void frame();
    bool quit_requested() const { return rt_->quit_requested(); }

    const SessionRecording& recording() const { return *recording_; }
    const BlackBox& black_box() const { return *black_box_; }

private:
    struct Press { Vec2 at; };
    struct Move { Vec2 to; };
    struct Lift {};
    using PointerEvent = std::variant<Press, Move, Lift>;

    void take(const Command& command);
    void steer_ads();
    // The world point (x, y, 0) under a screen point, as a script writes it.
    std::optional<std::pair<double, double>> world_of(Vec2 screen) const;

    LiveSessionOptions options_;
    std::unique_ptr<ClosedPort> closed_;  // outlives the runtime
    std::unique_ptr<SessionRecording> recording_;
    std::unique_ptr<Runtime> rt_;
    std::unique_ptr<ScenarioActor> actor_;
    std::unique_ptr<BlackBox> black_box_;
    std::vector<PointerEvent> pointer_;
    bool close_asked_ = false;
};

}  // namespace wrapline
