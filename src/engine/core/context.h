#pragma once
// The services every layer of the engine reaches through a component: world,
// log, time, scheduling, random, the main-thread queue and the subsystems with
// a place in the frame. The runtime (engine/runtime.h) derives from it and adds
// what lives in higher layers: the store, the asset catalogue and the scenes.
// Exactly one context exists at a time.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/content_memo.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace wrapline {

class Assets;
class Context;

// An engine service with a place in the frame: physics, pointer input, drawing.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void fixed_step(Context&) {}     // after the step's physics-step hooks
    virtual void pointer_phase(Context&) {}  // after the physics steps
    virtual void draw(Context&) {}
};

struct ContextSettings {
    uint64_t seed = 1;
    double fps = 60;
    bool real_clock = false;
    std::string package_id;
    std::string version;
};

class Context {
public:
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& current();
    static bool exists();

    Log& log() { return log_; }
    const TypeRegistry& types() const { return types_; }
    World& world() { return world_; }
    const GameTime& time() const { return time_; }
    Clock& clock() { return *clock_; }
    UtcTime utc_now() const { return clock_->utc_now(); }
    Timers& timers() { return timers_; }
    Routines& routines() { return routines_; }
    MainThreadQueue& main_thread() { return main_thread_; }
    Random& random() { return random_; }
    // Owned by the runtime; a layer uses it only when it may include engine/scene.
    Assets& assets() { return *assets_; }
    // Content files read once for many runtimes on this thread; null when
    // each runtime reads its own.
    ContentMemo* content_memo() const { return memo_; }

    // The player's "reduced motion": decorative animation holds still. Only
    // what is shown depends on it, never what the game decides.
    bool reduced_motion() const { return reduced_motion_; }
    void set_reduced_motion(bool reduced) { reduced_motion_ = reduced; }

    template <class T, class... Args>
    T& add_subsystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        subsystems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* subsystem() const {
        for (auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // App services.
    void invoke(Component& owner, const std::string& operation, double seconds);
    void set_paused(bool paused);
    bool paused() const { return paused_; }
    // Runs the quit hooks once and stops the frame loop.
    void quit();
    bool quit_requested() const { return quit_requested_; }
    bool online() const { return online_; }
    void set_online(bool online) { online_ = online; }
    const std::string& package_id() const { return settings_.package_id; }
    const std::string& version() const { return settings_.version; }
    void set_target_frame_rate(float fps) { time_.target_frame_rate = fps; }

protected:
    // `shared_types`: a registry filled already and kept by the caller (fresh
    // runtimes on one thread may share one); null: the context has its own.
    Context(ContextSettings settings, Assets& assets, TypeRegistry* shared_types = nullptr);
    ~Context();

    bool reduced_motion_ = false;
    ContextSettings settings_;
    Log log_;
    std::unique_ptr<TypeRegistry> own_types_;
    TypeRegistry& types_;
    World world_;
    GameTime time_;
    std::unique_ptr<Clock> clock_;
    Timers timers_;
    Routines routines_;
    MainThreadQueue main_thread_;
    Random random_;
    Assets* assets_;
    ContentMemo* memo_ = nullptr;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    bool paused_ = false;
    bool quit_requested_ = false;
    bool online_ = true;
};

}  // namespace wrapline
