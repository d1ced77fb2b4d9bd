#pragma once
// The base of every component. A component overrides only the hooks it needs;
// the runtime learns at registration which per-frame hooks a type overrides,
// so idle components cost nothing in the frame loop.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/refs.h"

namespace wrapline {

class Context;
class Routine;
struct TypeInfo;

// What a 3D contact hook is told: the other object.
struct Collision {
    ObjectRef other;
};

// What a trigger hook is told: the other collider and its object.
struct TriggerContact {
    ComponentId collider;
    ObjectRef other;
};

struct Collision2D {
    ObjectRef other;
};

class Component {
public:
    virtual ~Component() = default;

    GameObject& object() const { return *object_; }
    ComponentId id() const { return id_; }
    const TypeInfo& type() const { return *type_; }
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled) { enabled_ = enabled; }
    bool is_active_and_enabled() const { return enabled_ && object_->active_in_hierarchy(); }

    // Hooks, by when they run.
    virtual void awake() {}                 // when created (or first activated)
    virtual void start() {}                 // once, before its first frame
    virtual void update() {}                // every frame
    virtual void late_update() {}           // after every frame's updates
    virtual void fixed_update() {}          // every physics step
    virtual void on_collision_enter(const Collision&) {}
    virtual void on_collision_stay(const Collision&) {}
    virtual void on_collision_exit(const Collision&) {}
    virtual void on_trigger_enter(const TriggerContact&) {}
    virtual void on_trigger_exit(const TriggerContact&) {}
    virtual void on_collision_enter_2d(const Collision2D&) {}
    virtual void on_application_pause(bool) {}
    virtual void on_application_quit() {}
    virtual void on_destroy() {}

protected:
    Context& context() const;
    // One-shot timer: call the named operation of this component after `seconds`
    // of game time, in the first frame whose game time reaches that (within
    // kDueTolerance). Each call adds one more pending call.
    void invoke(const std::string& operation, double seconds);
    bool is_invoking(const std::string& operation) const;
    void cancel_invoke(const std::string& operation);
    // Start a routine owned by this component; it ends with the component.
    void start_routine(Routine routine);
    void debug_log(const std::string& text) const;

private:
    friend class World;
    GameObject* object_ = nullptr;
    ComponentId id_;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroy_pending_ = false;
    // Whether the object was active in its hierarchy when the world's
    // hierarchy was at `active_seen_`: the every-frame hooks need not visit
    // the object (another cache miss) while nothing has changed.
    bool active_remembered_ = false;
    uint64_t active_seen_ = 0;

public:
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool is_destroy_pending() const { return destroy_pending_; }
};

template <class T>
Ref<T>::Ref(const T* component) : id_(component ? component->id() : ComponentId{}) {}

}  // namespace wrapline
