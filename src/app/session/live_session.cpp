/*
 * Turns live input into scenario commands, so that what is played and what is recorded are the
 * same steps. Pointer events wait in a queue and `frame` takes at most one of them each time,
 * after any step a full-screen ad needs; the other inputs act at once. Commands pass through
 * `take`, which writes to the recording and then hands the step to the actor. The runtime,
 * recording, black box and actor are built in the constructor in an order that matters, and
 * `start` must open a scene before frames run.
 */
#include "app/session/live_session.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/scenario/java_start.h"
#include "app/session/play_start.h"
#include "app/scenario/remote_config_file.h"
#include "app/scenario/scenario_actor.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "platform/simulated_ads/ad_screen.h"

namespace wrapline {

namespace fs = std::filesystem;

namespace {

// World coordinates to a thousandth of a unit: short lines, and the value the
// session acts on is the one the script reads back.
double rounded(float v) { return std::round(double(v) * 1000) / 1000; }

// Climbs from the object to its root and puts each name in front, so the path reads root first: a
// Panel under Canvas gives Canvas, Panel.
ObjectPath path_of(const GameObject& o) {
    ObjectPath p;
    for (const GameObject* at = &o; at; at = at->parent()) p.names.insert(p.names.begin(), at->name());
    return p;
}

// Whether a sibling before `o` has its name: a path would find that one.
bool name_taken_before(const GameObject& o) {
    // A root has no parent to list its siblings, so the world's roots stand in for them.
    const GameObject* parent = o.parent();
    std::vector<GameObject*> siblings;
    if (parent)
        for (int i = 0; i < parent->child_count(); ++i) siblings.push_back(parent->child(i));
    else
        siblings = o.world().roots();
    for (GameObject* s : siblings) {
        // Reaching the object itself ends the search: of two siblings with one name, the first
        // gets false and the second true.
        if (s == &o) return false;
        if (s && s->name() == o.name()) return true;
    }
    return false;
}

}  // namespace

LiveSession::LiveSession(LiveSessionOptions options) : options_(std::move(options)) {
    RuntimeOptions ro = options_.runtime;
    if (options_.exact) {
        ro.real_clock = false;
        // Made before the runtime, because its address goes into the options the runtime is built
        // from.
        closed_ = std::make_unique<ClosedPort>();
        ro.promo_base_url = closed_->base_url();
    }
    rt_ = std::make_unique<Runtime>(ro);

    // The stage is read before the Java host and the SDKs start, so a value they store is not
    // mistaken for one the session began with.
    RecordedStage stage;
    stage.seed = ro.seed;
    // The script holds a whole frame rate: 59.94 is written as 60.
    stage.fps = int(std::lround(ro.fps));
    stage.prefs = rt_->store().entries();
    const std::string config = options_.config_file.empty()
                                   ? (fs::path(ro.content_dir) / "remote-config.json").string()
                                   : options_.config_file;
    stage.config = read_remote_config(config).slots;
    recording_ = std::make_unique<SessionRecording>(std::move(stage));
    // The black box is given the recording itself, so the recording has to exist first and stay in
    // place.
    black_box_ = std::make_unique<BlackBox>(*recording_, (fs::path(ro.data_dir) / BlackBox::kFileName).string());
    if (options_.arm_for_crashes) black_box_->arm_for_crashes();

    PluginAnswers plugin;
    plugin.config_file = options_.config_file;
    start_java_host(*rt_, plugin);
    SdkSetup sdks;
    sdks.mode = options_.ads;
    sdks.config_file = options_.config_file;
    sdks.live = true;
    // This runs whenever an ad load is answered and writes through `this`, which is why the
    // recording is made before the SDKs are set up.
    sdks.on_answer = [this](AdKey key, const AdAnswer& answer) { recording_->ad_answered(key, answer); };
    equip_with_sdks(*rt_, sdks);
    actor_ = std::make_unique<ScenarioActor>(*rt_, stdout);
}

LiveSession::~LiveSession() {
    // The runtime goes first, while the black box is still armed and its
    // SDKs' observer still has the recording to write to.
    actor_.reset();
    // Left to the members' reverse order of declaration, the black box would be destroyed before
    // the runtime; this explicit reset prevents that.
    rt_.reset();
}

bool LiveSession::start() {
    // An exact session starts as a booted scenario does, without a line of its own.
    bool ok = false;
    if (!options_.exact) {
        ok = open_start_scene(*rt_, options_.start);
    } else if (rt_->scenes().load_build_list(rt_->options().content_dir)) {
        // `load` only asks for build index 0; the next call carries it out and tells whether it
        // worked.
        rt_->scenes().load(0);
        ok = rt_->scenes().perform_pending_load();
    }
    // Called on failure too, so the black box sees the log of a start that did not load.
    black_box_->after_frame(rt_->log(), rt_->time().time);
    return ok;
}

// Only queues the press; the world point is worked out when `frame` takes it, with the camera of
// that moment.
void LiveSession::press(Vec2 screen) { pointer_.push_back(Press{screen}); }

// Press, move, move, release become three events, the middle one holding the second position. Only
// the last in the queue is merged, so a move never passes a press or release.
void LiveSession::move_to(Vec2 screen) {
    // Moves in one frame add up to the last of them.
    if (!pointer_.empty() && std::holds_alternative<Move>(pointer_.back()))
        pointer_.back() = Move{screen};
    else
        pointer_.push_back(Move{screen});
}

void LiveSession::release() { pointer_.push_back(Lift{}); }

// Kept as a wish until the next `steer_ads`, which clears it whether or not it could be granted.
void LiveSession::close_ad() { close_asked_ = true; }

// These four skip the pointer queue, so they are recorded ahead of pointer events still waiting
// there.
void LiveSession::pause() { take(Pause{}); }
void LiveSession::resume() { take(Resume{}); }
void LiveSession::quit() { take(Quit{}); }
void LiveSession::back() { take(Back{}); }

void LiveSession::write_black_box(const std::string& why) { black_box_->write(rt_->log(), why); }

void LiveSession::take(const Command& command) {
    ScenarioStep step{SourceLocation{"(played)", 0}, command};
    // Written down before it is acted on: should the act crash, the recording already holds the
    // step that led there.
    recording_->step(command);
    actor_->act(step);
}

std::optional<std::pair<double, double>> LiveSession::world_of(Vec2 screen) const {
    const Camera* camera = main_camera(rt_->world());
    if (!camera) return std::nullopt;
    const Vec3 w = camera->screen_to_world({screen.x, screen.y, 0});
    // Rounded here, before anything acts on it: 1.23456 becomes 1.235 both in the game and in the
    // script.
    return std::pair{rounded(w.x), rounded(w.y)};
}

// A full-screen ad ends as play's timing says, through steps of its own.
void LiveSession::steer_ads() {
    AdScreen* screen = ad_screen_of(*rt_);
    const FullScreenOnScreen* ad = screen ? screen->full_screen() : nullptr;
    if (!ad) {
        // With no ad up the wish is dropped, or it would close the next ad to appear.
        close_asked_ = false;
        return;
    }
    const FullScreenTiming& timing = screen->timing();
    const double now = rt_->time().time;
    // The small addition lets a sum of frame times that falls a hair short of a limit still count
    // as having reached it.
    const double shown_for = now - ad->shown_at + 1e-6;
    if (ad->rewarded() && !ad->earned) {
        const bool counted_down = timing.reward_countdown && shown_for >= *timing.reward_countdown;
        const bool closing = timing.close_after && shown_for >= *timing.close_after;
        // The reward also comes when the ad is due to close, so it is earned before the close
        // below even if the countdown is longer.
        if (counted_down || closing) take(AdEarn{});
    }
    // Asked for again because the earn step may have changed what is on screen, and the old
    // pointer with it.
    ad = screen->full_screen();
    const bool time_up = timing.close_after && shown_for >= *timing.close_after;
    // The player's wish needs the screen to be closable; the time limit does not.
    if (ad && ((close_asked_ && screen->closable(now)) || time_up)) take(AdClose{});
    close_asked_ = false;
}

void LiveSession::frame() {
    // Ad steps do not count as this frame's step: a pointer event or an idle frame still follows.
    steer_ads();
    bool stepped = false;
    while (!pointer_.empty() && !stepped) {
        PointerEvent event = pointer_.front();
        pointer_.erase(pointer_.begin());
        if (std::holds_alternative<Lift>(event)) {
            take(Release{});
            stepped = true;
            continue;
        }
        const Vec2 at = std::holds_alternative<Press>(event) ? std::get<Press>(event).at : std::get<Move>(event).to;
        std::optional<std::pair<double, double>> world = world_of(at);
        if (!world) {
            rt_->log().warning("recording: no main camera to place the pointer; the event is dropped");
            // A dropped event does not use up the frame; the loop goes on to the next one.
            continue;
        }
        if (std::holds_alternative<Press>(event))
            take(PressPoint{world->first, world->second});
        else
            take(Drag{world->first, world->second, 1});
        stepped = true;
    }
    if (!stepped) {
        // Counted before the frame runs, so a crash inside it leaves the frame in the recording.
        recording_->idle_frames(1);
        rt_->frame();
    }
    black_box_->after_frame(rt_->log(), rt_->time().time);
}

void LiveSession::add_checks() {
    take(ExpectScene{rt_->scenes().active_index()});
    for (GameObject* root : rt_->world().roots()) {
        // Objects that share a name with an earlier sibling are left out, as their check would
        // look at that sibling instead.
        if (!root || !root->get_component<Canvas>() || name_taken_before(*root)) continue;
        for (int i = 0; i < root->child_count(); ++i) {
            GameObject* panel = root->child(i);
            if (panel && !name_taken_before(*panel)) take(ExpectActive{path_of(*panel), panel->active_self()});
        }
    }
    for (const auto& [key, value] : rt_->store().entries()) {
        // A stored value is either an int or a string; any other type would make the `std::get`
        // below throw.
        if (const int* n = std::get_if<int>(&value))
            take(ExpectPref{key, *n});
        else
            take(ExpectPref{key, std::get<std::string>(value)});
    }
}

}  // namespace wrapline
