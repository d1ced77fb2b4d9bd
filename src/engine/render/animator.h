#pragma once
// Plays the clips of an animator controller on its object over game time.
// Setting a bool parameter to a new value starts the clip that waits for it;
// one clip plays at a time. A disabled animator holds its pose, and so does a
// `decorative` one (idle motion of a menu) while motion is reduced.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/render/animator_controller.h"

namespace wrapline {

class Animator : public Component {
public:
    static constexpr const char* kTypeName = "Animator";

    AnimatorController controller;
    bool decorative = false;
    // How often a decorative animator moves on, in game seconds.
    static constexpr double kDecorativeStep = 0.1;

    // "enabled" is the component's own flag.
    static void reflect(TypeBuilder<Animator>& t) {
        t.field("controller", &Animator::controller)
            .property<bool>(
                "enabled", [](const Animator& a) { return a.enabled(); }, [](Animator& a, bool v) { a.set_enabled(v); })
            .field("decorative", &Animator::decorative)
            .field("clip", &Animator::clip_name_, Access::Private)
            .field("playing", &Animator::playing_, Access::Private);
    }

    void set_bool(const std::string& name, bool value);
    // False for a parameter never set and absent from the controller.
    bool get_bool(const std::string& name) const;
    // Starts a clip by name; an unknown name is logged.
    void play(const std::string& clip);

    // The clip playing or last played ("" when none), and whether it still runs.
    const std::string& current_clip() const { return clip_name_; }
    bool playing() const { return playing_; }
    // Game time into the current clip.
    float clip_time() const { return float(time_); }

    void awake() override;
    void update() override;

private:
    struct BoundTrack {
        ObjectId object;
        ComponentId component;
    };
    void ensure_loaded();
    void start_clip(const AnimationClip& clip);
    void advance(double dt);
    void apply(float time);
    // Fires events up to `time`; false when an event changed the clip.
    bool fire_events(float time);
    void finish();
    GameObject* find_target(const std::string& path) const;

    double decorative_wait_ = 0;
    std::shared_ptr<const AnimatorControllerData> data_;  // read-only: may be shared
    bool loaded_ = false;
    std::string loaded_name_;
    std::vector<ControllerParameter> parameters_;
    const AnimationClip* clip_ = nullptr;
    std::vector<BoundTrack> bound_;
    std::string clip_name_;
    bool playing_ = false;
    double time_ = 0;
    size_t next_event_ = 0;
    uint64_t starts_ = 0;  // counts clip starts, to notice one made by an event
};

}  // namespace wrapline
