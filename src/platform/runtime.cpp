/*
 * Builds the one runtime context and drives its frame loop. The constructor publishes the object
 * as g_current, sets up log, clock, types, store and assets, and adds the subsystems last; frame()
 * then advances time once and runs fixed steps, input, updates, drawing and clean-up in that
 * order. The component helpers at the end reach timers, routines and log through
 * Runtime::current(), so they need a live runtime, while resolve_object and resolve_component give
 * null without one.
 */
#include "platform/runtime.h"

#include <cassert>
#include <cstdio>

#include "platform/memory_store.h"
#include "platform/runtime_types.h"
#include "platform/store_opener.h"

namespace wrapline {

namespace {
Runtime* g_current = nullptr;  // the one runtime context
}

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      world_(types_, log_),
      random_(options_.seed),
      scenes_(world_, types_, assets_, log_) {
    assert(!g_current && "one runtime context at a time");
    g_current = this;
    // Log lines take game time and frame number from time_, read at the moment of the call. Both
    // functions hold `this`, which stays good because a Runtime cannot be copied.
    log_.set_clock([this] { return time_.time; }, [this] { return time_.frame; });
    if (options_.log_to_stderr) log_.add_sink(std::make_unique<StreamSink>(stderr));
    if (options_.log_to_stdout) log_.add_sink(std::make_unique<StreamSink>(stdout));
    if (!options_.log_file.empty()) log_.add_sink(std::make_unique<FileSink>(options_.log_file));

    if (options_.real_clock)
        clock_ = std::make_unique<RealClock>();
    else
        clock_ = std::make_unique<VirtualClock>(options_.fps);
    time_.target_frame_rate = float(options_.fps);

    wrapline::register_runtime_types(types_);
    if (options_.register_types) options_.register_types(types_);
    // Comes after both registrations, so that the class-wide fields of the game's own types are
    // reset as well.
    types_.reset_statics();

    if (options_.data_dir.empty())
        store_ = std::make_unique<MemoryStore>();
    else
        store_ = open_store(options_.data_dir, log_);

    assets_.load(options_.content_dir, log_);
    install_runtime_subsystems(*this);
}

Runtime::~Runtime() {
    // Components go before the services they may use in their destructors.
    world_.flush_destroyed();
    routines_.clear();
    subsystems_.clear();
    // Cleared last, so destructors that run in the steps above can still call Runtime::current().
    g_current = nullptr;
}

Runtime& Runtime::current() {
    assert(g_current && "no runtime context");
    return *g_current;
}

bool Runtime::exists() { return g_current != nullptr; }

void Runtime::frame() {
    double dt = clock_->next_frame_seconds();
    ++time_.frame;
    time_.delta = float(dt);
    time_.time += dt;
    routines_.set_now(time_.time, clock_->wall_ms(), time_.frame);

    // 1. What other threads handed over.
    main_thread_.run_all();

    // 2. Fixed steps from the accumulator; a long frame catches up a few at most.
    world_.run_starts();
    accumulator_ += dt;
    int steps = 0;
    // With a fixed_delta of 0.02, a frame of 0.05 s runs two steps and leaves 0.01 s for the next
    // frame. The 1e-9 keeps a step from slipping a frame when rounding leaves the sum a hair
    // short.
    while (accumulator_ + 1e-9 >= time_.fixed_delta && steps < 8) {
        accumulator_ -= time_.fixed_delta;
        time_.fixed_time += time_.fixed_delta;
        world_.run_fixed_update();
        for (auto& s : subsystems_) s->fixed_step(*this);
        ++steps;
    }
    // At the cap the remaining time is dropped, or a slow frame would load the next ones with its
    // backlog: at 0.02 a step, a 1 s frame simulates 0.16 s and forgets 0.84 s.
    if (steps == 8) accumulator_ = 0;

    // 3. Pointer events.
    for (auto& s : subsystems_) s->pointer_phase(*this);

    // 4. Every-frame hooks, due timers, due routines.
    world_.run_starts();
    world_.run_update();
    timers_.run_due(time_.time, world_);
    routines_.run_due(world_);

    // 5. After-frame hooks.
    world_.run_late_update();

    // 6. Draw.
    for (auto& s : subsystems_) s->draw(*this);

    // 7. Destroy what was destroyed, then change scene if asked.
    world_.flush_destroyed();
    scenes_.perform_pending_load();
    // Runs after the flush and the scene change, so routines whose owners went in either are
    // dropped in the same frame.
    routines_.drop_orphans(world_);
}

void Runtime::run_frames(int n) {
    for (int i = 0; i < n && !quit_requested_; ++i) frame();
}

void Runtime::run_seconds(double seconds) {
    // The small margin keeps rounding in the summed frame times from costing one frame too many.
    const double end = time_.time + seconds - 1e-9;
    while (time_.time < end && !quit_requested_) frame();
}

// The name is looked up now, not when the timer fires, so an unknown operation is logged here and
// nothing is scheduled. The delay counts in game time.
void Runtime::invoke(Component& owner, const std::string& operation, double seconds) {
    const OperationInfo* op = owner.type().operation(operation);
    if (!op) {
        log_.error("Trying to Invoke method: " + owner.type().name + "." + operation + " couldn't be called.");
        return;
    }
    timers_.schedule(owner.id(), *op, time_.time + seconds);
}

void Runtime::set_paused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    world_.for_each_active_component([paused](Component& c) { c.on_application_pause(paused); });
}

void Runtime::quit() {
    if (quit_requested_) return;
    // Set before the hooks run, so a hook that calls quit() itself returns at once instead of
    // starting the round again.
    quit_requested_ = true;
    world_.for_each_active_component([](Component& c) { c.on_application_quit(); });
}

// Component helpers that need the context.

Runtime& Component::runtime() const { return Runtime::current(); }

void Component::invoke(const std::string& operation, float seconds) {
    Runtime::current().invoke(*this, operation, seconds);
}

bool Component::is_invoking(const std::string& operation) const {
    return Runtime::current().timers().pending(id_, operation);
}

void Component::cancel_invoke(const std::string& operation) { Runtime::current().timers().cancel(id_, operation); }

void Component::start_routine(Routine routine) { Runtime::current().routines().start(id_, std::move(routine)); }

void Component::debug_log(const std::string& text) const { Runtime::current().log().debug(text); }

GameObject* resolve_object(ObjectId id) { return g_current ? g_current->world().object(id) : nullptr; }

Component* resolve_component(ComponentId id) { return g_current ? g_current->world().component(id) : nullptr; }

ObjectRef::ObjectRef(const GameObject* object) : id_(object ? object->id() : ObjectId{}) {}

}  // namespace wrapline
