/*
 * Mirrors objects that carry colliders into bodies of a 3D and a 2D world, steps both and brings
 * the results back. A tracked object has an Entry that remembers what its bodies were built from
 * and the pose last exchanged with them, which is how a sync tells what changed. In a fixed step,
 * gravity and object changes go in first, both worlds advance, the poses of simulated bodies are
 * pulled out, and contact hooks run last, when objects already stand where the step left them.
 * pick runs the same sync before its queries.
 */
#include "engine/physics/physics_system.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_log.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/rigid_body_2d.h"

namespace wrapline {

namespace {

// Compares just the fields that the kind uses, so a leftover radius on a box does not count as a
// change. Floats are compared exactly: the slightest change of size or scaled centre makes a
// different shape.
bool same_shape(const ShapeDef& a, const ShapeDef& b) {
    if (a.kind != b.kind || !(a.center == b.center)) return false;
    switch (a.kind) {
        case ShapeKind::Box: return a.half_extents == b.half_extents;
        case ShapeKind::Sphere: return a.radius == b.radius;
        case ShapeKind::Capsule: return a.radius == b.radius && a.height == b.height && a.axis == b.axis;
    }
    return false;
}

// The sensor flag counts here because one 2D body mixes solid and sensor shapes; in 3D the trigger
// flag belongs to the body instead.
bool same_shape(const Shape2DDef& a, const Shape2DDef& b) {
    if (a.kind != b.kind || !(a.center == b.center) || a.sensor != b.sensor) return false;
    switch (a.kind) {
        case Shape2DKind::Box: return a.size == b.size;
        case Shape2DKind::Circle: return a.radius == b.radius;
        case Shape2DKind::Polygon: return a.points == b.points;
    }
    return false;
}

// Order matters: {box, sphere} and {sphere, box} are different lists and lead to a rebuild or a
// reshape.
template <class S>
bool same_shapes(const std::vector<S>& a, const std::vector<S>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!same_shape(a[i], b[i])) return false;
    return true;
}

// One 3D body of an object, with what it was made from.
struct Body3 {
    // Null while there is no body, either because there are no shapes or because the world refused
    // them.
    BodyId id;
    BodyKind kind = BodyKind::Static;
    float mass = 0;
    FreezeFlags freeze = 0;
    std::vector<ShapeDef> shapes;
    std::vector<ComponentId> colliders;  // the colliders behind the shapes, in order
    // What the world last refused: not tried again until something changes.
    std::vector<ShapeDef> refused;
    // Kept with the refused shapes so that a new kind or mass also earns another try.
    BodyKind refused_kind = BodyKind::Static;
    float refused_mass = 0;
};

// The object's single 2D body with the values it was made from; a difference in any of them but
// the angle makes sync_2d build a new one.
struct Body2 {
    Body2DId id;
    bool dynamic = false;
    bool kinematic = false;  // simulated as a weightless dynamic body, put back every step
    float gravity_scale = 1;
    float angle = 0;  // degrees, as last given to or read from the body
    std::vector<Shape2DDef> shapes;
    std::vector<Shape2DDef> refused;
};

// All that is known about one tracked object. Entries change place in the vector when another is
// removed, so hold an object or user id across syncs, not a reference or an index.
struct Entry {
    ObjectId object;
    // Asks the next sync to collect the component ids again; set for a new entry and whenever the
    // object is tracked again.
    bool dirty = true;
    // Follows the object's active state; the bodies stay in their worlds while it is false.
    bool enabled = true;
    // False until the first full sync, before which position and rotation below hold nothing to
    // compare with.
    bool placed = false;
    std::vector<ComponentId> colliders, colliders_2d;
    ComponentId rigid_body, rigid_body_2d;
    uint64_t group = 0, clear_of = 0;  // pair group of the 3D bodies
    Body3 solid, trigger;
    Body2 body2;
    // The object's pose as the bodies had it after the last step or push.
    Vec3 position;
    Quat rotation;
    // The last pull found the body resting and changed nothing: while it
    // rests, its pose and the object's hold, so the next pull would too.
    bool quiet_rest = false;
};

// The body that carries the object's motion: the solid one, else the trigger one.
const Body3& primary(const Entry& e) { return e.solid.id.is_null() ? e.trigger : e.solid; }

// Frozen axes take the kept value: moved (3, 4, 5) and kept (0, 1, 0) with x frozen give (0, 4,
// 5).
Vec3 mask_position(Vec3 moved, Vec3 kept, FreezeFlags f) {
    if (f & kFreezePositionX) moved.x = kept.x;
    if (f & kFreezePositionY) moved.y = kept.y;
    if (f & kFreezePositionZ) moved.z = kept.z;
    return moved;
}

// Partly frozen rotations are mixed by Euler angle. The two early returns hand back an input
// untouched, since a trip through Euler angles could round it, and pull would take the difference
// for a correction to write to the body.
Quat mask_rotation(Quat moved, Quat kept, FreezeFlags f) {
    FreezeFlags r = f & kFreezeRotation;
    if (r == 0) return moved;
    if (r == kFreezeRotation) return kept;
    Vec3 m = moved.to_euler(), k = kept.to_euler();
    if (f & kFreezeRotationX) m.x = k.x;
    if (f & kFreezeRotationY) m.y = k.y;
    if (f & kFreezeRotationZ) m.z = k.z;
    return Quat::euler(m);
}

}  // namespace

// The working half of PhysicsSystem. It refers to the context and both worlds without owning them,
// so they must outlive it.
struct PhysicsSystem::State {
    Context& rt;
    PhysicsWorld& world;
    PhysicsWorld2D& world_2d;
    std::vector<Entry> entries;
    std::unordered_map<uint64_t, size_t> index;  // user id -> entry
    // Makes the search for objects that woke early run once, at the first sync.
    bool scanned = false;
    std::optional<Vec3> pending_gravity = Vec3{};  // the first step starts without gravity
    // Scratch, reused every step.
    std::vector<ShapeDef> solid_shapes, trigger_shapes;
    std::vector<ComponentId> solid_ids, trigger_ids;
    std::vector<Shape2DDef> shapes_2d;
    std::vector<ComponentId> receivers;
    ContactLog log;

    State(Context& r, PhysicsWorld& w, PhysicsWorld2D& w2) : rt(r), world(w), world_2d(w2) {}

    World& objects() { return rt.world(); }

    // The pointer leads into the entries vector, so it is good only until the next track or
    // sync_all.
    const Entry* find(const GameObject& o) const {
        auto it = index.find(user_of(o));
        return it == index.end() ? nullptr : &entries[it->second];
    }

    // Makes no body: it adds an entry or marks the existing one dirty, and the next sync does the
    // work. Tracking an object several times between syncs therefore costs one rescan.
    void track(GameObject& o) {
        uint64_t user = user_of(o);
        auto it = index.find(user);
        if (it != index.end()) {
            entries[it->second].dirty = true;
            return;
        }
        index[user] = entries.size();
        entries.push_back({});
        entries.back().object = o.id();
    }

    // Objects that woke before the system was installed.
    void scan_all() {
        scanned = true;
        // Components that have not woken yet are passed over. One match is enough for an object,
        // as rescan collects the rest, hence the break.
        for (GameObject* o : objects().all_objects())
            for (auto& c : o->components())
                if (c->awoken() && (dynamic_cast<Collider*>(c.get()) || dynamic_cast<Collider2D*>(c.get()) ||
                                    dynamic_cast<RigidBody*>(c.get()) || dynamic_cast<RigidBody2D*>(c.get()))) {
                    track(*o);
                    break;
                }
    }

    // A null id means that the object has no such component, which is not the same as having lost
    // one.
    bool gone(ComponentId id) {
        if (id.is_null()) return false;
        return !objects().component(id);
    }

    // Catches destroyed components even when nobody marked the entry dirty. sync relies on this
    // before it casts the stored ids back to component pointers.
    bool stale(const Entry& e) {
        for (ComponentId id : e.colliders)
            if (gone(id)) return true;
        for (ComponentId id : e.colliders_2d)
            if (gone(id)) return true;
        return gone(e.rigid_body) || gone(e.rigid_body_2d);
    }

    // Collects ids rather than pointers, as components may die between steps. Disabled colliders
    // are listed too, since their flag is read at every sync and a toggle then needs no rescan.
    // With several rigid bodies of one dimension, the first wins.
    void rescan(Entry& e, const GameObject& o) {
        e.colliders.clear();
        e.colliders_2d.clear();
        e.rigid_body = {};
        e.rigid_body_2d = {};
        for (auto& c : o.components()) {
            if (c->is_destroy_pending()) continue;
            Component* p = c.get();
            if (dynamic_cast<Collider*>(p))
                e.colliders.push_back(p->id());
            else if (dynamic_cast<Collider2D*>(p))
                e.colliders_2d.push_back(p->id());
            else if (dynamic_cast<RigidBody*>(p) && e.rigid_body.is_null())
                e.rigid_body = p->id();
            else if (dynamic_cast<RigidBody2D*>(p) && e.rigid_body_2d.is_null())
                e.rigid_body_2d = p->id();
        }
        e.dirty = false;
    }

    // A rigid body without colliders still counts: its entry stays, with no bodies, ready for a
    // collider to arrive.
    bool empty(const Entry& e) const {
        return e.colliders.empty() && e.colliders_2d.empty() && e.rigid_body.is_null() && e.rigid_body_2d.is_null();
    }

    // Resets the whole record, the refused shapes included, so the same definition may be tried
    // again afterwards.
    void drop(Body3& b) {
        if (!b.id.is_null()) world.remove_body(b.id);
        b = {};
    }

    void drop_bodies(Entry& e) {
        drop(e.solid);
        drop(e.trigger);
        if (!e.body2.id.is_null()) world_2d.remove_body(e.body2.id);
        e.body2 = {};
    }

    // The early return lets sync call this for an inactive object at every step without touching
    // the worlds again.
    void set_enabled(Entry& e, bool enabled) {
        if (e.enabled == enabled) return;
        e.enabled = enabled;
        if (!e.solid.id.is_null()) world.set_enabled(e.solid.id, enabled);
        if (!e.trigger.id.is_null()) world.set_enabled(e.trigger.id, enabled);
        if (!e.body2.id.is_null()) world_2d.set_enabled(e.body2.id, enabled);
    }

    void refuse(const GameObject& o, const std::string& error) {
        rt.log().error("Physics on " + o.path() + ": " + error);
    }

    // Makes, reshapes, re-flags or moves one 3D body to match its colliders.
    void update_body(Body3& b, const GameObject& o, BodyKind kind, float mass, FreezeFlags freeze, bool trigger,
                     const std::vector<ShapeDef>& shapes, const std::vector<ComponentId>& ids, bool moved,
                     const Entry& e, Vec3 position, Quat rotation) {
        // Forgetting the refused shapes here means that a collider switched off and on again gets
        // a fresh try.
        if (shapes.empty()) {
            if (!b.id.is_null() || !b.refused.empty()) drop(b);
            return;
        }
        // Mass plays no part in a body that is not dynamic; zeroing it keeps an edit of the mass
        // from rebuilding a static or kinematic body.
        if (kind != BodyKind::Dynamic) mass = 0;
        // A new kind or mass takes a new body. Shapes, constraints and pose are changed on the
        // existing one further down.
        if (b.id.is_null() || b.kind != kind || b.mass != mass) {
            // The world already turned down exactly this definition, so trying again would log the
            // same error at every step.
            if (b.id.is_null() && b.refused_kind == kind && b.refused_mass == mass && same_shapes(b.refused, shapes))
                return;
            // Must come before the refused fields are written below, because it clears them.
            drop(b);
            BodyDef def;
            def.user = pack(e.object);
            def.kind = kind;
            def.position = position;
            def.rotation = rotation;
            def.shapes = shapes;
            def.freeze = kind == BodyKind::Dynamic ? freeze : 0;
            if (kind == BodyKind::Dynamic) def.mass = mass;
            def.trigger = trigger;
            def.group = e.group;
            def.clear_of = e.clear_of;
            b.id = world.add_body(def);
            b.kind = kind;
            b.mass = mass;
            b.freeze = def.freeze;
            if (b.id.is_null()) {
                refuse(o, world.last_error());
                // Remembered together with kind and mass, so the next sync returns early until one
                // of the three changes.
                b.refused = shapes;
                b.refused_kind = kind;
                b.refused_mass = mass;
                b.shapes.clear();
                return;
            }
            b.shapes = shapes;
            b.colliders = ids;
            b.refused.clear();
            if (!e.enabled) world.set_enabled(b.id, false);
            return;
        }
        // Updated even when the shapes match: replacing a collider with an equal one changes the
        // ids that trigger hooks receive.
        b.colliders = ids;
        // A reshape is tried once per new list. After a refusal the body keeps its old shapes, and
        // b.shapes goes on describing those.
        if (!same_shapes(b.shapes, shapes) && !same_shapes(b.refused, shapes)) {
            if (world.set_shapes(b.id, shapes)) {
                b.shapes = shapes;
                b.refused.clear();
            } else {
                refuse(o, world.last_error());
                b.refused = shapes;
            }
        }
        if (kind == BodyKind::Dynamic && freeze != b.freeze) {
            world.set_constraints(b.id, freeze);
            b.freeze = freeze;
        }
        // A body made in this call has returned already, since its definition carried the pose.
        if (moved) {
            if (kind == BodyKind::Kinematic)
                world.move_kinematic(b.id, position, rotation);
            else
                world.set_transform(b.id, position, rotation);
        }
    }

    // Splits the enabled colliders into a solid and a trigger list and brings one body up to date
    // for each. The early return spares objects that have no 3D colliders, no 3D bodies and no
    // refusal to forget.
    void sync_3d(Entry& e, GameObject& o, Vec3 position, Quat rotation, Vec3 scale, bool moved) {
        if (e.colliders.empty() && e.solid.id.is_null() && e.trigger.id.is_null() && e.solid.refused.empty() &&
            e.trigger.refused.empty())
            return;
        solid_shapes.clear();
        trigger_shapes.clear();
        solid_ids.clear();
        trigger_ids.clear();
        for (ComponentId id : e.colliders) {
            // The cast holds because sync has just replaced any stale list and rescan sorted the
            // ids by type.
            auto* c = static_cast<Collider*>(objects().component(id));
            if (!c->enabled()) continue;
            (c->trigger ? trigger_shapes : solid_shapes).push_back(c->shape(scale));
            (c->trigger ? trigger_ids : solid_ids).push_back(id);
        }
        auto* rb = e.rigid_body.is_null() ? nullptr : static_cast<RigidBody*>(objects().component(e.rigid_body));
        // Colliders without a rigid body are static. With a dynamic rigid body but no solid
        // shapes, the trigger body becomes the dynamic one and carries the object's motion.
        BodyKind kind = !rb ? BodyKind::Static : rb->kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
        float mass = rb ? rb->mass : 0;
        FreezeFlags freeze = rb ? rb->constraints() : 0;
        // The triggers of a simulated body ride along with its solid body.
        BodyKind trigger_kind = kind == BodyKind::Dynamic && !solid_shapes.empty() ? BodyKind::Kinematic : kind;
        update_body(e.solid, o, kind, mass, freeze, false, solid_shapes, solid_ids, moved, e, position, rotation);
        update_body(e.trigger, o, trigger_kind, mass, freeze, true, trigger_shapes, trigger_ids, moved, e, position,
                    rotation);
        // A velocity waits here until a body exists to take it, and is cleared only once the world
        // accepts it. This has to follow the updates above, which may have replaced the body.
        if (rb && rb->pending_velocity_) {
            BodyId id = primary(e).id;
            if (!id.is_null() && world.set_linear_velocity(id, *rb->pending_velocity_))
                rb->pending_velocity_.reset();
        }
    }

    // Keeps one body for all of the object's enabled 2D colliders. x, y and the z angle go into
    // the world; the object's depth does not.
    void sync_2d(Entry& e, GameObject& o, Vec3 position, Quat rotation, Vec3 scale, bool moved) {
        Body2& b = e.body2;
        if (e.colliders_2d.empty() && b.id.is_null() && b.refused.empty()) return;
        shapes_2d.clear();
        for (ComponentId id : e.colliders_2d) {
            auto* c = static_cast<Collider2D*>(objects().component(id));
            if (c->enabled()) shapes_2d.push_back(c->shape(scale));
        }
        // With nothing left to simulate, the record is reset along with the body, so a later
        // collider starts afresh.
        if (shapes_2d.empty()) {
            if (!b.id.is_null()) world_2d.remove_body(b.id);
            if (!b.id.is_null() || !b.refused.empty()) b = {};
            return;
        }
        auto* rb = e.rigid_body_2d.is_null() ? nullptr
                                             : static_cast<RigidBody2D*>(objects().component(e.rigid_body_2d));
        bool dynamic = rb != nullptr;
        bool kinematic = rb && rb->kinematic;
        // Zero for static and kinematic bodies, so editing gravity_scale on a kinematic rigid body
        // causes no rebuild.
        float gravity_scale = !rb || kinematic ? 0.0f : rb->gravity_scale;
        float angle = rotation.to_euler().z;
        // Box2D bodies cannot be reshaped: a change makes a new body.
        bool remake = b.id.is_null() || b.dynamic != dynamic || b.kinematic != kinematic ||
                      b.gravity_scale != gravity_scale || !same_shapes(b.shapes, shapes_2d);
        if (remake) {
            if (b.id.is_null() && same_shapes(b.refused, shapes_2d)) return;
            if (!b.id.is_null()) world_2d.remove_body(b.id);
            Body2DDef def;
            def.user = pack(e.object);
            def.kind = dynamic ? BodyKind::Dynamic : BodyKind::Static;
            def.position = position.xy();
            def.angle = angle;
            def.shapes = shapes_2d;
            def.gravity_scale = gravity_scale;
            // A kinematic body is simulated as dynamic, so its rotation is fixed to keep contacts
            // from turning it during the step.
            def.fixed_rotation = kinematic;
            b = {};
            b.id = world_2d.add_body(def);
            if (b.id.is_null()) {
                refuse(o, world_2d.last_error());
                b.refused = shapes_2d;
                return;
            }
            b.dynamic = dynamic;
            b.kinematic = kinematic;
            b.gravity_scale = gravity_scale;
            b.angle = angle;
            b.shapes = shapes_2d;
            if (!e.enabled) world_2d.set_enabled(b.id, false);
        } else if (moved || kinematic) {
            // A kinematic body is put back even if its object did not move, since the last step
            // may have pushed it.
            world_2d.set_transform(b.id, position.xy(), angle);
            b.angle = angle;
        }
        // Clears whatever speed contacts gave the body, which would otherwise carry it away during
        // the coming step.
        if (kinematic) world_2d.set_linear_velocity(b.id, {});
        // Kinematic bodies leave a pending velocity where it is, as theirs was just set to zero.
        if (rb && rb->pending_velocity_ && dynamic && !kinematic && world_2d.set_linear_velocity(b.id, *rb->pending_velocity_))
            rb->pending_velocity_.reset();
    }

    // False when the entry is to go.
    bool sync(Entry& e) {
        // The entry holds an id, so an object destroyed since the last step shows up as null here
        // and its bodies go with it.
        GameObject* o = objects().object(e.object);
        if (!o) {
            drop_bodies(e);
            return false;
        }
        if (e.dirty || stale(e)) {
            rescan(e, *o);
            if (empty(e)) {
                drop_bodies(e);
                return false;
            }
        }
        // An inactive object keeps its bodies, disabled. Changes to its shapes or pose are not
        // looked at until it is active again.
        if (!o->active_in_hierarchy()) {
            set_enabled(e, false);
            return true;
        }
        Vec3 position = o->position();
        Quat rotation = o->rotation();
        // pull stores the pose it wrote, so motion from the simulation does not count here. What
        // remains is a move made by other code, and that one is pushed into the bodies.
        bool moved = !e.placed || !(position == e.position) || !(rotation == e.rotation);
        // The bodies were left alone while disabled, so the pose is pushed again even if it
        // compares equal.
        if (!e.enabled) {
            set_enabled(e, true);
            moved = true;
        }
        Vec3 scale = o->lossy_scale();
        sync_3d(e, *o, position, rotation, scale, moved);
        sync_2d(e, *o, position, rotation, scale, moved);
        // The pose just handed to the bodies becomes the reference for the next comparison and for
        // the frozen axes in pull.
        e.position = position;
        e.rotation = rotation;
        e.placed = true;
        return true;
    }

    void sync_all() {
        if (!scanned) scan_all();
        // Removal fills the gap with the last entry, and i stays put so that this one is synced
        // too. With A, B, C and A leaving, C moves to 0, its index is updated and it is the next
        // one handled.
        for (size_t i = 0; i < entries.size();) {
            if (sync(entries[i])) {
                ++i;
                continue;
            }
            // Has to come before the move below, which overwrites the object id that serves as the
            // key.
            index.erase(pack(entries[i].object));
            if (i + 1 != entries.size()) {
                entries[i] = std::move(entries.back());
                index[pack(entries[i].object)] = i;
            }
            entries.pop_back();
        }
    }

    // Dynamic bodies' poses back into their objects.
    void pull(Entry& e) {
        // Disabled bodies took no part in the step, so there is nothing to read.
        if (!e.enabled) return;
        GameObject* o = objects().object(e.object);
        if (!o) return;
        const Body3& body = primary(e);
        if (e.quiet_rest && world.is_resting(body.id)) {
            // Nothing to pull: see quiet_rest.
        } else if (!body.id.is_null() && world.kind(body.id) == BodyKind::Dynamic) {
            std::optional<Pose> pose = world.get_transform(body.id);
            // Frozen axes keep the pose stored at the last sync, so drift on them never reaches
            // the object.
            Vec3 position = mask_position(pose->position, e.position, body.freeze);
            Quat rotation = mask_rotation(pose->rotation, e.rotation, body.freeze);
            if (!(position == e.position)) o->set_position(position);
            if (!(rotation == e.rotation)) o->set_rotation(rotation);
            // A frozen axis holds in the body too, whatever the solver did.
            if (!(position == pose->position) || !(rotation == pose->rotation))
                world.set_transform(body.id, position, rotation);
            Vec3 before = e.position;
            Quat before_rotation = e.rotation;
            // Read back from the object instead of copied from the body: setting and getting a
            // world pose may round, and the next sync would mistake that difference for a move by
            // other code.
            e.position = o->position();
            e.rotation = o->rotation();
            const bool moved = !(e.position == before) || !(e.rotation == before_rotation);
            // A trigger beside a dynamic solid body is kinematic and does not move by itself.
            // Since the new pose is already stored, the next sync would see no move, so the
            // trigger has to be carried along here.
            if (moved && body.id == e.solid.id && !e.trigger.id.is_null())
                world.set_transform(e.trigger.id, e.position, e.rotation);
            // True only if this pull changed neither object nor body and the body is at rest,
            // which is what lets the next pull skip the work.
            e.quiet_rest = !moved && position == before && rotation == before_rotation &&
                           position == pose->position && rotation == pose->rotation && world.is_resting(body.id);
        } else {
            e.quiet_rest = false;
        }
        Body2& b = e.body2;
        if (!b.id.is_null() && b.dynamic && !b.kinematic) {
            std::optional<Pose2D> pose = world_2d.get_transform(b.id);
            // The 2D world knows no depth, so z stays as the object had it.
            Vec3 position{pose->position.x, pose->position.y, e.position.z};
            if (!(position == e.position)) o->set_position(position);
            // Applies just the turn since the last exchange, which preserves tilt about the other
            // axes. A body that went from 10 to 30 degrees turns its object by 20.
            if (pose->angle != b.angle) o->set_rotation(e.rotation * Quat::axis_angle({0, 0, 1}, pose->angle - b.angle));
            b.angle = pose->angle;
            e.position = o->position();
            e.rotation = o->rotation();
        }
    }

    // The object of a user id when it can still take events.
    GameObject* live(uint64_t user) {
        // Looked up again for each event, because a hook that ran for an earlier one may have
        // destroyed or deactivated the object.
        GameObject* o = objects().object(object_of(user));
        return o && o->active_in_hierarchy() ? o : nullptr;
    }

    // Stricter than live: an object already marked for destruction gets no more hooks.
    static bool alive(const GameObject& o) { return !o.is_destroy_pending() && o.active_in_hierarchy(); }

    // Calls `hook` on every component of `target`; false once either object
    // went (then the rest of the event is dropped too).
    template <class F>
    bool deliver(GameObject& target, GameObject& other, F&& hook) {
        // The ids are copied first because a hook may add or remove components while the loop
        // runs. Components added by a hook miss this event; removed ones fail the lookup below.
        receivers.clear();
        for (auto& c : target.components()) receivers.push_back(c->id());
        for (ComponentId id : receivers) {
            if (!alive(target) || !alive(other)) return false;
            Component* c = objects().component(id);
            if (!c || !c->enabled()) continue;
            hook(*c);
        }
        // Checked once more after the loop, as the last hook may have ended either object. Callers
        // chain the two sides with &&, so the second object hears nothing then.
        return alive(target) && alive(other);
    }

    // The first collider behind a body, for trigger hooks.
    ComponentId collider_of(BodyId body, uint64_t user) const {
        // A hook may have removed or rebuilt the body since the step. The entry is then missing or
        // holds another id, and the result is a null collider.
        auto it = index.find(user);
        if (it == index.end()) return {};
        const Entry& e = entries[it->second];
        const Body3& b = body == e.solid.id ? e.solid : e.trigger;
        return b.id == body && !b.colliders.empty() ? b.colliders.front() : ComponentId{};
    }

    void dispatch() {
        // Handlers may add or remove bodies but never step: the worlds' event
        // lists hold until the next step, so they are read in place.
        for (const ContactEvent& ev : world.events()) {
            GameObject* a = live(ev.user_a);
            GameObject* b = live(ev.user_b);
            if (!a || !b) continue;
            // Each side is told about the other: to_a goes to a and refers to b.
            Collision to_a{ObjectRef(b)}, to_b{ObjectRef(a)};
            switch (ev.kind) {
                case ContactKind::Begin:
                    deliver(*a, *b, [&](Component& c) { c.on_collision_enter(to_a); }) &&
                        deliver(*b, *a, [&](Component& c) { c.on_collision_enter(to_b); });
                    break;
                case ContactKind::Stay:
                    deliver(*a, *b, [&](Component& c) { c.on_collision_stay(to_a); }) &&
                        deliver(*b, *a, [&](Component& c) { c.on_collision_stay(to_b); });
                    break;
                case ContactKind::End:
                    deliver(*a, *b, [&](Component& c) { c.on_collision_exit(to_a); }) &&
                        deliver(*b, *a, [&](Component& c) { c.on_collision_exit(to_b); });
                    break;
                case ContactKind::TriggerEnter:
                case ContactKind::TriggerLeave: {
                    // Both contacts are filled in before any hook runs, since the first hook could
                    // change the colliders that the second one is told about.
                    TriggerContact ta{collider_of(ev.b, ev.user_b), ObjectRef(b)};
                    TriggerContact tb{collider_of(ev.a, ev.user_a), ObjectRef(a)};
                    if (ev.kind == ContactKind::TriggerEnter)
                        deliver(*a, *b, [&](Component& c) { c.on_trigger_enter(ta); }) &&
                            deliver(*b, *a, [&](Component& c) { c.on_trigger_enter(tb); });
                    else
                        deliver(*a, *b, [&](Component& c) { c.on_trigger_exit(ta); }) &&
                            deliver(*b, *a, [&](Component& c) { c.on_trigger_exit(tb); });
                    break;
                }
            }
        }
        // 2D: only a begin has a hook.
        for (const ContactEvent2D& ev : world_2d.events()) {
            if (ev.kind != ContactKind::Begin) continue;
            GameObject* a = live(ev.user_a);
            GameObject* b = live(ev.user_b);
            if (!a || !b) continue;
            Collision2D to_a{ObjectRef(b)}, to_b{ObjectRef(a)};
            deliver(*a, *b, [&](Component& c) { c.on_collision_enter_2d(to_a); }) &&
                deliver(*b, *a, [&](Component& c) { c.on_collision_enter_2d(to_b); });
        }
    }

    // Gravity is sent once per change, not at every step. If it is set several times between
    // steps, the last value counts.
    void update_gravity() {
        if (!pending_gravity) return;
        const Vec3 g = *pending_gravity;
        pending_gravity.reset();
        world.set_gravity(g);
        world_2d.set_gravity(g.xy());
    }
};

// State binds references to the worlds, so both must be constructed before it.
PhysicsSystem::PhysicsSystem(Context& context)
    : world_(std::make_unique<PhysicsWorld>()),
      world_2d_(std::make_unique<PhysicsWorld2D>()),
      state_(std::make_unique<State>(context, *world_, *world_2d_)) {}

// Defaulted here because deleting State needs its full definition.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::track(GameObject& object) { state_->track(object); }

// A scene without gravity of its own resets it to the default vector, so the previous scene's
// value does not linger.
void PhysicsSystem::set_scene_gravity(std::optional<Vec3> gravity) {
    state_->pending_gravity = gravity.value_or(Vec3{});
}

size_t PhysicsSystem::tracked_count() const { return state_->entries.size(); }

// The order matters: sync before stepping so the worlds see this frame's changes, log before the
// hooks can destroy the objects to be named, and pull before dispatch so hooks read the new poses.
void PhysicsSystem::fixed_step(Context& rt) {
    State& s = *state_;
    s.update_gravity();
    s.sync_all();
    const float dt = rt.time().fixed_delta;
    world_->step(dt);
    world_2d_->step(dt);
    if (s.log.on()) s.log.write(rt.world(), world_->events(), world_2d_->events());
    for (Entry& e : s.entries) s.pull(e);
    s.dispatch();
}

// The object must be tracked already, otherwise the call has no effect. The entry keeps the
// values, so a body built later gets them through its definition, while existing bodies are told
// at once.
void PhysicsSystem::set_pair_group(GameObject& object, uint64_t group, uint64_t clear_of) {
    State& s = *state_;
    auto it = s.index.find(user_of(object));
    if (it == s.index.end()) return;
    Entry& e = s.entries[it->second];
    if (e.group == group && e.clear_of == clear_of) return;
    e.group = group;
    e.clear_of = clear_of;
    for (BodyId id : {e.solid.id, e.trigger.id})
        if (!id.is_null()) world_->set_group(id, group, clear_of);
}

BodyId PhysicsSystem::solid_body(const GameObject& object) const {
    const Entry* e = state_->find(object);
    return e ? e->solid.id : BodyId{};
}

BodyId PhysicsSystem::trigger_body(const GameObject& object) const {
    const Entry* e = state_->find(object);
    return e ? e->trigger.id : BodyId{};
}

Body2DId PhysicsSystem::body_2d(const GameObject& object) const {
    const Entry* e = state_->find(object);
    return e ? e->body2.id : Body2DId{};
}

// False until a sync has given the object a 3D body. A trigger body takes the velocity when there
// is no solid one.
bool PhysicsSystem::set_velocity(RigidBody& body, Vec3 velocity) {
    const Entry* e = state_->find(body.object());
    if (!e) return false;
    BodyId id = primary(*e).id;
    if (id.is_null()) return false;
    world_->set_linear_velocity(id, velocity);
    return true;
}

std::optional<Vec3> PhysicsSystem::velocity(const RigidBody& body) const {
    const Entry* e = state_->find(body.object());
    if (!e) return std::nullopt;
    return world_->get_linear_velocity(primary(*e).id);
}

bool PhysicsSystem::set_velocity_2d(RigidBody2D& body, Vec2 velocity) {
    const Entry* e = state_->find(body.object());
    if (!e || e->body2.id.is_null()) return false;
    world_2d_->set_linear_velocity(e->body2.id, velocity);
    return true;
}

std::optional<Vec2> PhysicsSystem::velocity_2d(const RigidBody2D& body) const {
    const Entry* e = state_->find(body.object());
    if (!e) return std::nullopt;
    return world_2d_->get_linear_velocity(e->body2.id);
}

// Finds the nearest object on the segment from one point to the other, comparing 3D and 2D hits by
// their fraction along it, 0 to 1. Null when nothing is hit.
GameObject* PhysicsSystem::pick(Vec3 from, Vec3 to) {
    State& s = *state_;
    // A press can come before the scene's first physics step, or after code
    // moved things: bring the bodies up to date first.
    s.sync_all();
    GameObject* best = nullptr;
    float best_t = std::numeric_limits<float>::infinity();

    QueryFilter filter;
    filter.include_triggers = true;
    // Bodies of vanished or inactive objects are skipped inside the query, so they cannot hide
    // something behind them.
    filter.ignore = [&s](BodyId, uint64_t user) { return s.live(user) == nullptr; };
    if (auto hit = world_->raycast(from, to, filter)) {
        best = s.live(hit->user);
        best_t = hit->fraction;
    }

    // 2D colliders lie in the z = 0 plane; each object is as deep as its z.
    Vec3 d = to - from;
    // A segment that hardly changes in z never crosses the plane properly, and dividing by d.z
    // would blow up. The start point is tested instead, at fraction 0.
    const bool across = std::fabs(d.z) > 1e-6f;
    // From z = -10 to z = 10 the plane is met at fraction 10 / 20 = 0.5, and all 2D objects are
    // tested at that x and y.
    Vec2 at = across ? (from + d * (-from.z / d.z)).xy() : from.xy();
    for (Body2DId id : world_2d_->bodies_at(at)) {
        GameObject* o = s.live(world_2d_->user(id).value_or(0));
        if (!o) continue;
        // Depth comes from the object's z: on that same segment an object at z = 5 has t = 15 / 20
        // = 0.75.
        float t = across ? (o->position().z - from.z) / d.z : 0.0f;
        // Objects outside the segment are dropped, and on a tie the earlier find stays, so a 3D
        // hit beats a 2D one at equal depth.
        if (t < 0 || t > 1 || t >= best_t) continue;
        best = o;
        best_t = t;
    }
    return best;
}

}  // namespace wrapline
