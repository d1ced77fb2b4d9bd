/*
 * Runs the life of objects and components: they are created into generation-checked slots, woken,
 * started, given their per-frame hooks, marked destroyed and later freed. An object owns its
 * components, and the component slots hold plain pointers to them. The hook lists keep ids rather
 * than pointers, so an entry whose component is gone reads as null until the lists are compacted.
 * Destroying only marks; memory goes in flush_destroyed, so pointers held by running hooks stay
 * good until that call. Cloning builds a whole tree through the same creation steps, but holds
 * back the awake calls until references are remapped.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <sstream>
#include <unordered_map>

#include "engine/core/log.h"

namespace wrapline {

World::World(const TypeRegistry& types) : types_(types) {}

World::~World() {
    // Tear down without hooks: the app context is going away.
    for (uint32_t i = 0; i < objects_.size(); ++i) objects_[i].reset();
}

GameObject& World::create_object(std::string name, GameObject* parent) {
    const ObjectId id = objects_.acquire();
    std::unique_ptr<GameObject>& slot = objects_[id.index];
    slot = std::make_unique<GameObject>(*this, id, std::move(name));
    creation_order_.push_back(id);
    ++live_objects_;
    if (parent) slot->set_parent(parent, false);
    return *slot;
}

GameObject* World::object_even_if_destroyed(ObjectId id) const {
    const std::unique_ptr<GameObject>* slot = objects_.find(id);
    return slot ? slot->get() : nullptr;
}

Component* World::component_even_if_destroyed(ComponentId id) const {
    Component* const* slot = components_.find(id);
    return slot ? *slot : nullptr;
}

// The one place the absent rule is decided: destroyed reads as gone.
GameObject* World::object(ObjectId id) const {
    GameObject* o = object_even_if_destroyed(id);
    return o && !o->destroy_pending_ ? o : nullptr;
}

Component* World::component(ComponentId id) const {
    Component* c = component_even_if_destroyed(id);
    return c && !c->destroy_pending_ ? c : nullptr;
}

// The component is fully linked (object, id, type, lists) before awake can run, because awake may
// look it up or add more components. With `defer_awake`, or on an inactive object, it waits in
// not_awoken_ for awake_pending. `type` is kept by address and must outlive the component.
Component& World::add_component(GameObject& object, const TypeInfo& type, bool defer_awake) {
    assert(type.create && "abstract component types cannot be added");
    std::unique_ptr<Component> created = type.create();
    Component& c = *created;
    c.object_ = &object;
    c.id_ = components_.acquire();
    c.type_ = &type;
    // A component added to a destroyed object goes with it.
    c.destroy_pending_ = object.destroy_pending_;
    components_[c.id_.index] = &c;
    object.components_.push_back(std::move(created));

    all_.push_back(c.id_);
    // Only types that override a hook enter its list, so the others cost nothing in that pass.
    if (type.hooks & kHookUpdate) updates_.push_back(c.id_);
    if (type.hooks & kHookLateUpdate) late_updates_.push_back(c.id_);
    if (type.hooks & kHookFixedUpdate) fixed_updates_.push_back(c.id_);
    not_started_.push_back(c.id_);
    // Added to an object that is going away: it goes too, and never starts.
    if (object.destroy_pending_) c.destroy_pending_ = true;
    if (!defer_awake && object.active_in_hierarchy())
        awake(c);
    else
        not_awoken_.push_back(c.id_);
    return c;
}

void World::awake(Component& c) {
    if (c.awoken_) return;
    // Set before the hook runs, so a nested awake_pending reached from inside awake() cannot wake
    // the same component twice.
    c.awoken_ = true;
    c.awake();
}

void World::awake_pending() {
    std::vector<ComponentId> waiting;
    // The list is emptied first because awake() may add components or activate objects, which
    // appends to not_awoken_ or calls this again. Components still inactive are put back for a
    // later activation.
    waiting.swap(not_awoken_);
    for (ComponentId id : waiting) {
        Component* c = component(id);
        if (!c || c->awoken_) continue;  // a destroyed one never wakes
        if (c->object().active_in_hierarchy())
            awake(*c);
        else
            not_awoken_.push_back(id);
    }
}

void World::on_activated(GameObject&) {
    if (!not_awoken_.empty()) awake_pending();
}

void World::destroy(GameObject& object) {
    if (object.destroy_pending_) return;
    mark_destroyed(object);
    // Detach now so the hierarchy no longer shows it; children go with it.
    if (GameObject* p = object.parent()) {
        auto& siblings = p->children_;
        // Taking the object out of its parent also means that a later destroy of the parent does
        // not reach it through children_ and queue it a second time.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object.id_), siblings.end());
        object.parent_ = {};
        hierarchy_changed();
    }
}

// Marks the whole subtree and queues each object for the flush. Descendants keep their parent
// links; only the top object is detached, by destroy.
void World::mark_destroyed(GameObject& object) {
    object.destroy_pending_ = true;
    destroyed_objects_.push_back(object.id_);
    for (auto& c : object.components_) c->destroy_pending_ = true;
    for (ObjectId child : object.children_)
        if (GameObject* o = object_even_if_destroyed(child)) mark_destroyed(*o);
}

void World::destroy(Component& component) {
    if (component.destroy_pending_) return;
    component.destroy_pending_ = true;
    destroyed_components_.push_back(component.id_);
}

int World::flush_destroyed() {
    int freed = 0;
    // Destroyed hooks may destroy more; keep going until nothing is left.
    while (!destroyed_objects_.empty() || !destroyed_components_.empty()) {
        std::vector<ComponentId> comps;
        // Swapped out before the hooks run, since on_destroy may queue further components; those
        // are handled in the next round of the outer loop.
        comps.swap(destroyed_components_);
        for (ComponentId id : comps) {
            Component* c = component_even_if_destroyed(id);
            if (!c) continue;
            // A component that never woke gets no on_destroy, so the two hooks stay paired.
            if (c->awoken_) c->on_destroy();
            GameObject& owner = c->object();
            // The slot is released before the list lets go of the component, so its id already
            // reads as absent while the destructor runs. The owner is fetched earlier because `c`
            // is gone after the erase.
            components_.release(id.index);
            auto& list = owner.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
            lists_dirty_ = true;
        }
        std::vector<ObjectId> objs;
        objs.swap(destroyed_objects_);
        // Hooks run for the whole batch before anything in it is freed, so an on_destroy can still
        // reach a parent, child or other object of the batch through the even_if_destroyed
        // lookups.
        for (ObjectId id : objs)
            if (GameObject* o = object_even_if_destroyed(id))
                for (auto& c : o->components_)
                    if (c->awoken_) c->on_destroy();
        for (ObjectId id : objs)
            if (GameObject* o = object_even_if_destroyed(id)) {
                free_object(*o);
                ++freed;
            }
    }
    if (lists_dirty_) compact_lists();
    return freed;
}

void World::free_object(GameObject& object) {
    for (auto& c : object.components_) {
        components_.release(c->id_.index);
    }
    const uint32_t index = object.id_.index;
    // The object (and its components with it) goes before its slot is free.
    objects_[index].reset();
    objects_.release(index);
    --live_objects_;
    lists_dirty_ = true;
}

// Drops ids whose slot was released, keeping the rest in order, so hooks go on running in the
// order components were added. It shifts positions in lists that run_hook walks by index.
void World::compact_lists() {
    auto dead = [this](ComponentId id) { return component_even_if_destroyed(id) == nullptr; };
    for (auto* list : {&all_, &updates_, &late_updates_, &fixed_updates_, &not_started_, &not_awoken_})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    creation_order_.erase(std::remove_if(creation_order_.begin(), creation_order_.end(),
                                         [this](ObjectId id) { return object_even_if_destroyed(id) == nullptr; }),
                          creation_order_.end());
    lists_dirty_ = false;
}

void World::destroy_scene_objects() {
    for (ObjectId id : creation_order_) {
        // Objects already marked along with an earlier root read as null here and are skipped.
        // Destroying only marks and detaches, so creation_order_ does not change under the loop.
        GameObject* o = object(id);
        if (!o) continue;
        GameObject* root = o;
        while (root->parent()) root = root->parent();
        // The root decides for its whole tree: a child of a kept root survives a scene change,
        // even if it was created by the scene.
        if (!root->keep_alive_) destroy(*root);
    }
}

void World::keep_alive(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    root->keep_alive_ = true;
}

void World::park(GameObject& object) {
    object.parked_ = true;
    hierarchy_changed();
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (ObjectId id : creation_order_)
        if (GameObject* o = object(id); o && !o->parent() && !o->parked_) out.push_back(o);
    return out;
}

std::vector<GameObject*> World::all_objects() const {
    std::vector<GameObject*> out;
    for (ObjectId id : creation_order_)
        if (GameObject* o = object(id)) out.push_back(o);
    return out;
}

// Splits the path at slashes and walks down from a root. Several roots may share a name: for
// "A/B", a first A without a B is passed over for the next A. An empty path gives null, and parked
// roots are not searched because roots() leaves them out.
GameObject* World::find(const std::string& path) const {
    std::vector<std::string> names;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');) names.push_back(part);
    if (names.empty()) return nullptr;
    for (GameObject* root : roots()) {
        if (root->name() != names[0]) continue;
        GameObject* at = root;
        for (size_t i = 1; at && i < names.size(); ++i) at = at->find_child(names[i]);
        if (at) return at;
    }
    return nullptr;
}

void World::run_hook(std::vector<ComponentId>& list, void (Component::*hook)()) {
    // New components are appended past `n` and wait for the next frame.
    const size_t n = list.size();
    // With many objects each component is a miss in the cache: ask for it
    // a few components ahead. Its object is visited only after the
    // hierarchy changed (it remembers the answer).
    constexpr size_t kAhead = 12;
    auto slot_of = [&](size_t j) -> const Component* {
        const ComponentId id = list[j];
        // The generation is not checked because the pointer is only a prefetch hint; a released
        // slot holds null. At i = 0 the hint is for entry 12, so lists of 12 or fewer never
        // prefetch.
        return id.index < components_.size() ? components_[id.index] : nullptr;
    };
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n)
            if (const Component* ahead = slot_of(i + kAhead)) __builtin_prefetch(ahead);
        // Looked up afresh each time, since an earlier hook in this pass may have destroyed it.
        Component* c = component(list[i]);
        if (!c || !c->started_ || !c->enabled_) continue;
        // The remembered answer counts only for the version it was taken at, so a change made by
        // one hook makes the components after it ask again in the same pass.
        if (c->active_seen_ != hierarchy_version_) {
            c->active_remembered_ = c->object_->active_in_hierarchy();
            c->active_seen_ = hierarchy_version_;
        }
        if (!c->active_remembered_) continue;
        (c->*hook)();
    }
}

void World::run_starts() {
    if (not_started_.empty()) return;
    // Components that wait (on an inactive object) go back every frame: the
    // two lists trade places instead of one being allocated anew. A start
    // that runs the starts again finds no spare and allocates its own.
    std::vector<ComponentId> waiting = std::move(start_spare_);
    waiting.clear();
    waiting.swap(not_started_);
    // Components added by a start() land in not_started_, not in `waiting`, so they start at the
    // next call.
    for (size_t i = 0; i < waiting.size(); ++i) {
        Component* c = component(waiting[i]);
        if (!c) continue;
        if (!c->awoken_ || !c->is_active_and_enabled()) {
            not_started_.push_back(waiting[i]);
            continue;
        }
        // Set before start() runs; until it is set, run_hook passes the component over.
        c->started_ = true;
        c->start();
    }
    waiting.clear();
    start_spare_ = std::move(waiting);
}

void World::run_update() { run_hook(updates_, &Component::update); }
void World::run_late_update() { run_hook(late_updates_, &Component::late_update); }
void World::run_fixed_update() { run_hook(fixed_updates_, &Component::fixed_update); }

// Works in two passes, since a field may name an object copied later. The copy is a root whatever
// the original's parent was, and the keep-alive and parked marks are not copied.
GameObject& World::clone(const GameObject& original, Vec3 position) {
    std::unordered_map<ObjectId, ObjectId> object_map;
    std::unordered_map<ComponentId, ComponentId> component_map;
    std::vector<std::pair<const Component*, Component*>> pairs;

    std::function<GameObject&(const GameObject&, GameObject*)> copy_tree =
        [&](const GameObject& from, GameObject* parent) -> GameObject& {
        GameObject& to = create_object(parent ? from.name() : from.name() + "(Clone)", parent);
        to.tag_ = from.tag_;
        to.active_self_ = from.active_self_;
        // active_self_ was written directly, so remembered active states have to be invalidated
        // here.
        hierarchy_changed();
        to.local_position_ = from.local_position_;
        to.local_rotation_ = from.local_rotation_;
        to.local_scale_ = from.local_scale_;
        object_map[from.id_] = to.id_;
        for (auto& c : from.components_) {
            // Awake is deferred so that no hook sees fields still at their defaults or pointing
            // into the original tree.
            Component& made = add_component(to, c->type(), true);
            made.enabled_ = c->enabled_;
            component_map[c->id_] = made.id_;
            pairs.emplace_back(c.get(), &made);
        }
        for (ObjectId child : from.children_)
            if (GameObject* o = object_even_if_destroyed(child)) copy_tree(*o, &to);
        return to;
    };
    GameObject& root = copy_tree(original, nullptr);

    auto remap_object = [&](ObjectId id) {
        auto it = object_map.find(id);
        // An id outside the copied tree stays as it is. Cloning A with child B, a reference to B
        // becomes the new B, while one to an outside C still names C.
        return it == object_map.end() ? id : it->second;
    };
    auto remap_component = [&](ComponentId id) {
        auto it = component_map.find(id);
        return it == component_map.end() ? id : it->second;
    };
    for (auto [from, to] : pairs) {
        // Goes through every registered field, Private ones included; members that are not
        // registered keep their default values in the copy.
        for (const FieldInfo& f : from->type().fields) {
            FieldValue v = f.get(*from);
            if (auto* o = std::get_if<ObjectId>(&v)) *o = remap_object(*o);
            if (auto* c = std::get_if<ComponentId>(&v)) *c = remap_component(*c);
            if (auto* os = std::get_if<std::vector<ObjectId>>(&v))
                for (auto& o : *os) o = remap_object(o);
            if (auto* cs = std::get_if<std::vector<ComponentId>>(&v))
                for (auto& c : *cs) c = remap_component(c);
            if (auto* bs = std::get_if<std::vector<Binding>>(&v))
                for (auto& b : *bs) b.target = remap_object(b.target);
            f.set(*to, v);
        }
    }
    // The root's copied rotation is dropped and its position replaced, while its scale and the
    // children's local transforms stay as copied.
    root.local_rotation_ = Quat::identity();
    root.set_position(position);
    // Wakes the copies now that their fields are set, along with anything else waiting on an
    // active object.
    awake_pending();
    return root;
}

}  // namespace wrapline
