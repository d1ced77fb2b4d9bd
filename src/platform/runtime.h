#pragma once
// The one runtime context: world, time, scheduling, store, log, scenes and the
// engine services. Each test and each scenario makes a fresh one, which puts
// every class-wide field back to its default.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/clock.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/main_thread_queue.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/scene_manager.h"
#include "platform/store.h"
#include "platform/timers.h"
#include "platform/type_registry.h"
#include "platform/world.h"

namespace wrapline {

class Runtime;

// An engine service with a place in the frame: physics, pointer input, drawing.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void fixed_step(Runtime&) {}     // after the step's physics-step hooks
    virtual void pointer_phase(Runtime&) {}  // after the physics steps
    virtual void draw(Runtime&) {}
};

struct RuntimeOptions {
    std::string content_dir = "content";
    // Empty: an in-memory store (tests). Otherwise <data_dir>/prefs.sqlite.
    std::string data_dir;
    uint64_t seed = 1;
    double fps = 60;
    bool real_clock = false;
    bool log_to_stderr = false;
    bool log_to_stdout = false;
    std::string log_file;
    // Registers the game's component classes, next to the runtime's own.
    std::function<void(TypeRegistry&)> register_types;
    std::string package_id = "com.wrapline.game";
    std::string version = "1.0";
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The context in use; exactly one exists at a time.
    static Runtime& current();
    static bool exists();

    // One frame, in the engine's fixed order.
    void frame();
    void run_frames(int n);
    // Frames until `seconds` of game time have passed.
    void run_seconds(double seconds);

    const RuntimeOptions& options() const { return options_; }
    Log& log() { return log_; }
    const TypeRegistry& types() const { return types_; }
    World& world() { return world_; }
    const GameTime& time() const { return time_; }
    Clock& clock() { return *clock_; }
    Timers& timers() { return timers_; }
    Routines& routines() { return routines_; }
    MainThreadQueue& main_thread() { return main_thread_; }
    Random& random() { return random_; }
    Store& store() { return *store_; }
    void set_store(std::unique_ptr<Store> store) { store_ = std::move(store); }
    SceneManager& scenes() { return scenes_; }
    Assets& assets() { return assets_; }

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
    const std::string& package_id() const { return options_.package_id; }
    const std::string& version() const { return options_.version; }
    void set_target_frame_rate(float fps) { time_.target_frame_rate = fps; }

private:
    RuntimeOptions options_;
    Log log_;
    TypeRegistry types_;
    World world_;
    GameTime time_;
    std::unique_ptr<Clock> clock_;
    Timers timers_;
    Routines routines_;
    MainThreadQueue main_thread_;
    Random random_;
    std::unique_ptr<Store> store_;
    Assets assets_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    double accumulator_ = 0;
    bool paused_ = false;
    bool quit_requested_ = false;
    bool online_ = true;
};

}  // namespace wrapline
