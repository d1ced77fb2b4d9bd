#pragma once
// Owns every scene object and component, hands out generation-checked ids,
// runs the per-frame hooks in creation order and destroys at the end of frame.
//
// Absent objects (docs/architecture.md): from the moment destroy() is called,
// a destroyed object or component, and every component of a destroyed object,
// reads as absent through every look-up by id or name: object(), component(),
// and so ObjectRef, Ref<T> and class-wide references, find(), the roots, the
// singleton calls and button bindings. Its hooks stop at once; its memory is
// freed at the end of the frame. Only the world's bookkeeping and code that runs
// during that removal use the *_even_if_destroyed look-ups.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/slot_pool.h"
#include "engine/core/type_registry.h"

namespace wrapline {


class World {
public:
    explicit World(const TypeRegistry& types);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const TypeRegistry& types() const { return types_; }

    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    // The object or component an id names; null when the id is stale or its
    // target has been destroyed, even before the end-of-frame removal.
    GameObject* object(ObjectId id) const;
    Component* component(ComponentId id) const;
    // The same with destroyed ones included until the end-of-frame removal
    // frees them: for the world's own bookkeeping, the hierarchy links of a
    // destroyed tree, and code that runs while it is removed (destroyed hooks).
    // Never for a reference game code keeps.
    GameObject* object_even_if_destroyed(ObjectId id) const;
    Component* component_even_if_destroyed(ComponentId id) const;

    // Adds a component. Its awake hook runs now when the object is active and
    // `defer_awake` is false; otherwise when `awake_pending` runs or the object
    // becomes active.
    Component& add_component(GameObject& object, const TypeInfo& type, bool defer_awake = false);
    void awake_pending();

    // Destruction is marked now: the object (with its children and components)
    // or component reads as absent at once, and is freed at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Runs destroyed hooks and frees what was marked. Returns how many objects went.
    int flush_destroyed();
    // Marks every object that is not kept alive (a scene change).
    void destroy_scene_objects();
    void keep_alive(GameObject& object);

    // Copies a template's tree, components and fields; references into the
    // template's own tree point into the copy. Placed at `position`, no rotation.
    GameObject& clone(const GameObject& original, Vec3 position);
    // A parked object is a template: never active, never found by path.
    void park(GameObject& object);

    // Root objects in creation order (parked and destroyed ones excluded).
    std::vector<GameObject*> roots() const;
    // Slash-separated path of names from the scene root; null when absent.
    GameObject* find(const std::string& path) const;
    // Every live object, in creation order.
    std::vector<GameObject*> all_objects() const;
    // The first live object, in creation order, for which `pred` holds; no copy
    // of the object list, so per-frame look-ups stay cheap.
    template <class F>
    GameObject* find_object_if(F&& pred) const {
        for (ObjectId id : creation_order_)
            if (GameObject* o = object(id); o && pred(*o)) return o;
        return nullptr;
    }

    // Per-frame hooks over a snapshot: components added during the loop wait
    // for the next frame; destroyed ones are skipped.
    void run_starts();
    void run_update();
    void run_late_update();
    void run_fixed_update();
    // A hook on every component of every active object (pause, quit).
    template <class F>
    void for_each_active_component(F&& f) {
        for (ComponentId id : snapshot(all_))
            if (Component* c = component(id); c && c->is_active_and_enabled()) f(*c);
    }

    // Called when an object becomes active: awakes what was waiting.
    void on_activated(GameObject& object);
    // An object's active flag, parking or parent changed: every component's
    // remembered active-in-hierarchy answer is out of date.
    void hierarchy_changed() { ++hierarchy_version_; }
    uint64_t hierarchy_version() const { return hierarchy_version_; }

    size_t object_count() const { return live_objects_; }

private:
    std::vector<ComponentId> snapshot(const std::vector<ComponentId>& list) const { return list; }
    void run_hook(std::vector<ComponentId>& list, void (Component::*hook)());
    void mark_destroyed(GameObject& object);
    void awake(Component& c);
    void free_object(GameObject& object);
    void compact_lists();

    const TypeRegistry& types_;
    SlotPool<ObjectId, std::unique_ptr<GameObject>> objects_;
    SlotPool<ComponentId, Component*> components_;  // owned by their objects
    std::vector<ObjectId> creation_order_;
    std::vector<ComponentId> all_, updates_, late_updates_, fixed_updates_, not_started_, not_awoken_;
    std::vector<ComponentId> start_spare_;  // run_starts' second list, kept for its room
    std::vector<ObjectId> destroyed_objects_;
    std::vector<ComponentId> destroyed_components_;
    bool lists_dirty_ = false;
    size_t live_objects_ = 0;
    uint64_t hierarchy_version_ = 1;  // components remember 0: not asked yet
};

template <class T>
T& GameObject::add_component() {
    const TypeInfo* type = world().types().find(T::kTypeName);
    return static_cast<T&>(world().add_component(*this, *type));
}

}  // namespace wrapline
