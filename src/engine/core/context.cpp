/*
 * Publishes a context through a thread-local pointer and routes the component helpers and handle
 * look-ups to it. The constructor sets the pointer and the destructor clears it; between the two,
 * helpers such as invoke and start_routine reach the timers, routines and log with the component's
 * id. The helpers need a live context, while resolving a handle without one gives null.
 */
#include "engine/core/context.h"

#include <cassert>

namespace wrapline {

namespace {
// The one runtime context of this thread: a solver runs one per thread.
thread_local Context* g_current = nullptr;
}

// Members initialise in the order the header declares them, and this list relies on it: types_
// binds to the registry own_types_ has just made when none is shared, and world_ then takes
// types_.
Context::Context(ContextSettings settings, Assets& assets, TypeRegistry* shared_types)
    : settings_(std::move(settings)),
      own_types_(shared_types ? nullptr : std::make_unique<TypeRegistry>()),
      types_(shared_types ? *shared_types : *own_types_),
      world_(types_), main_thread_(time_, log_), random_(settings_.seed), assets_(&assets) {
    assert(!g_current && "one runtime context at a time");
    g_current = this;
    log_.set_clock([this] { return time_.time; }, [this] { return time_.frame; });
    if (settings_.real_clock)
        clock_ = std::make_unique<RealClock>();
    else
        clock_ = std::make_unique<VirtualClock>(settings_.fps);
    time_.target_frame_rate = float(settings_.fps);
}

// Cleared before the members are destroyed, so a handle resolved while world_ goes down reads as
// null.
Context::~Context() { g_current = nullptr; }

Context& Context::current() {
    assert(g_current && "no runtime context");
    return *g_current;
}

bool Context::exists() { return g_current != nullptr; }

void Context::invoke(Component& owner, const std::string& operation, double seconds) {
    // The timer calls what takes no argument.
    const OperationInfo* op = owner.type().operation(operation, 0);
    if (!op) {
        log_.error("Trying to Invoke method: " + owner.type().name + "." + operation + " couldn't be called.");
        return;
    }
    // The due time is absolute: 0.5 seconds asked at game time 2.0 is due at 2.5.
    timers_.schedule(owner.id(), *op, time_.time + seconds);
}

void Context::set_paused(bool paused) {
    if (paused_ == paused) return;
    // Set before the hooks run, so a hook that reads paused() sees the new state.
    paused_ = paused;
    world_.for_each_active_component([paused](Component& c) { c.on_application_pause(paused); });
}

void Context::quit() {
    if (quit_requested_) return;
    // Set first, so a quit hook that calls quit() again returns at once.
    quit_requested_ = true;
    world_.for_each_active_component([](Component& c) { c.on_application_quit(); });
}

// Component helpers that need the context.

Context& Component::context() const { return Context::current(); }

void Component::invoke(const std::string& operation, double seconds) {
    Context::current().invoke(*this, operation, seconds);
}

bool Component::is_invoking(const std::string& operation) const {
    return Context::current().timers().pending(id_, operation);
}

void Component::cancel_invoke(const std::string& operation) { Context::current().timers().cancel(id_, operation); }

void Component::start_routine(Routine routine) { Context::current().routines().start(id_, std::move(routine)); }

void Component::debug_log(const std::string& text) const { Context::current().log().debug(text); }

GameObject* resolve_object(ObjectId id) { return g_current ? g_current->world().object(id) : nullptr; }

Component* resolve_component(ComponentId id) { return g_current ? g_current->world().component(id) : nullptr; }

ObjectRef::ObjectRef(const GameObject* object) : id_(object ? object->id() : ObjectId{}) {}

}  // namespace wrapline
