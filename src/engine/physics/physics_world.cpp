#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/analytic_contacts.h"
#include "engine/physics/body_checks.h"
#include "engine/physics/resting_dynamics_world.h"
#include "engine/core/slot_pool.h"

namespace wrapline {

using namespace body_checks;

namespace {

btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
// The component order differs: Bullet takes x, y, z, w, while Quat is built with w first. Swapping
// them would compile and give wrong rotations.
btQuaternion to_bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat from_bt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Unit length, or nullopt for a zero or broken quaternion.
std::optional<Quat> unit(Quat q) {
    // A quaternion of (2, 0, 0, 0) has length 2 and comes back as (1, 0, 0, 0). Below a length of
    // 1e-6 the direction is mostly rounding noise, so the value is rejected rather than scaled up.
    if (!finite(q)) return std::nullopt;
    float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (len < 1e-6f) return std::nullopt;
    float s = 1.0f / len;
    return Quat{q.w * s, q.x * s, q.y * s, q.z * s};
}

// Bullet's default pools hold 4,096 manifolds and as many pair algorithms,
// megabytes cleared and linked for every world made; a level needs far
// fewer, and past the pool Bullet takes each from the heap as before.
constexpr int kManifoldPool = 128;
constexpr int kAlgorithmPool = 256;

btDefaultCollisionConstructionInfo small_pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
    return info;
}

btTransform make_transform(Vec3 position, Quat rotation) {
    return btTransform(to_bt(rotation), to_bt(position));
}

std::string check_shape(const ShapeDef& s, size_t i) {
    const std::string where = shape_where(i);
    if (!finite(s.center)) return where + "center is not a finite number";
    switch (s.kind) {
        case ShapeKind::Box:
            if (!finite(s.half_extents) || s.half_extents.x <= 0 || s.half_extents.y <= 0 ||
                s.half_extents.z <= 0)
                return where + "box half extents must be positive";
            return {};
        case ShapeKind::Sphere:
            if (!finite(s.radius) || s.radius <= 0) return where + "sphere radius must be positive";
            return {};
        case ShapeKind::Capsule:
            if (!finite(s.radius) || s.radius <= 0) return where + "capsule radius must be positive";
            if (!finite(s.height) || s.height < 0) return where + "capsule height must not be negative";
            if (s.axis < 0 || s.axis > 2)
                return where + "capsule axis must be 0, 1 or 2 (got " + std::to_string(s.axis) + ")";
            return {};
    }
    return where + "unknown shape kind";
}

// Bullet's capsule height is the cylinder part only; ours is cap to cap.
std::unique_ptr<btCollisionShape> make_shape(const ShapeDef& s) {
    switch (s.kind) {
        case ShapeKind::Box:
            return std::make_unique<btBoxShape>(to_bt(s.half_extents));
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ShapeKind::Capsule: {
            // Radius 0.5 and height 2 leave a cylinder of 1. Radius 0.5 and height 0.8 would give
            // -0.2, which is raised to 0, so the capsule acts as a sphere and ends up 1 tall
            // instead of 0.8.
            float cylinder = std::max(0.0f, s.height - 2 * s.radius);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
            return std::make_unique<btCapsuleShape>(s.radius, cylinder);
        }
    }
    return nullptr;
}

// Bullet multiplies motion by these factors axis by axis, so 0 stops an axis and 1 leaves it
// alone. Freezing x alone gives (0, 1, 1).
btVector3 linear_factor(FreezeFlags f) {
    return {f & kFreezePositionX ? 0.0f : 1.0f, f & kFreezePositionY ? 0.0f : 1.0f,
            f & kFreezePositionZ ? 0.0f : 1.0f};
}

btVector3 angular_factor(FreezeFlags f) {
    return {f & kFreezeRotationX ? 0.0f : 1.0f, f & kFreezeRotationY ? 0.0f : 1.0f,
            f & kFreezeRotationZ ? 0.0f : 1.0f};
}

// How far beyond its bounds a moving body wakes resting ones, beside its motion.
constexpr btScalar kWakeMargin = 0.5f;

// A contact point flag bit the solver never reads.
constexpr int kCachedPointFlag = 1 << 24;

// The two body indices of a touching pair, lower first, as one sortable key.
uint64_t pair_key(uint32_t a, uint32_t b) {
    // Ordering the indices makes the key the same whichever body Bullet lists first. Bodies 7 and
    // 3 give 3 in the upper half and 7 in the lower, or 12884901895.
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

}  // namespace

ShapeDef ShapeDef::box(Vec3 half_extents, Vec3 center) {
    ShapeDef s;
    s.kind = ShapeKind::Box;
    s.half_extents = half_extents;
    s.center = center;
    return s;
}

ShapeDef ShapeDef::sphere(float radius, Vec3 center) {
    ShapeDef s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

ShapeDef ShapeDef::capsule(float radius, float height, int axis, Vec3 center) {
    ShapeDef s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    s.center = center;
    return s;
}

std::string check_body_def(const BodyDef& def) {
    if (std::string error = check_kind_and_shapes(def.kind, def.shapes, check_shape); !error.empty()) return error;
    if (!finite(def.position)) return "position is not a finite number";
    if (!unit(def.rotation)) return "rotation is not a usable quaternion";
    if (def.kind == BodyKind::Dynamic && (!finite(def.mass) || def.mass <= 0))
        return "a dynamic body needs a positive mass";
    if (def.freeze & ~kFreezeAll) return "unknown freeze flags";
    return {};
}

struct PhysicsWorld::Impl {
    struct Slot {
        bool enabled = false;
        uint64_t user = 0;
        uint64_t group = 0, clear_of = 0;
        BodyKind kind = BodyKind::Static;
        bool trigger = false;
        FreezeFlags freeze = 0;
        float mass = 0;
        std::vector<ShapeDef> shapes;
        std::vector<std::unique_ptr<btCollisionShape>> children;
        std::unique_ptr<btCollisionShape> compound;  // when the children need offsets
        std::unique_ptr<btCollisionObject> object;
        // A relaid body lying still (rest_still_pieces): out of the solver
        // and the integration until something moves it or comes near.
        bool resting = false;
        bool teleported = false;  // given a pose since the last step
        bool steady_known = false;
        uint32_t blocked_at = 0;  // the step it shared a pair with a body of an island
        uint32_t seen_at = 0;     // the step its last given pose and push were taken
        btTransform given = btTransform::getIdentity(), last_given = btTransform::getIdentity(),
                    last_pose = btTransform::getIdentity();
        btVector3 last_linear{0, 0, 0}, last_angular{0, 0, 0};

        // Null for static bodies, which are plain collision objects. The slot must hold an object
        // when this is called.
        btRigidBody* rigid() const { return btRigidBody::upcast(object.get()); }
    };

    struct Pair {
        uint64_t key;
        bool trigger;
    };

    // Bodies of one scene object (same nonzero user) never pair, nor bodies
    // kept apart by their groups.
    struct PairFilter : btOverlapFilterCallback {
        const SlotPool<BodyId, Slot>* slots = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            // Installing a filter callback replaces Bullet's own group and mask test, so that test
            // is repeated here.
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
                !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
                return false;
            auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
            auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
            const Slot& s0 = (*slots)[o0->getUserIndex()];
            const Slot& s1 = (*slots)[o1->getUserIndex()];
            // Without the nonzero test, unrelated bodies that were given no user id would all
            // count as one object and pass through each other.
            if (s0.user != 0 && s0.user == s1.user) return false;
            if (s0.group != 0 && s0.group == s1.group) return false;
            // Checked from both sides, because one body may name the other's group without being
            // named in return. A body with clear_of 9 does not pair with group 9, though that
            // group's bodies have a clear_of of 0.
            return (s0.clear_of == 0 || s0.clear_of != s1.group) && (s1.clear_of == 0 || s1.clear_of != s0.group);
        }
    };

    btDefaultCollisionConfiguration config{small_pools()};
    ContactDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    RestingDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter pair_filter;

    SlotPool<BodyId, Slot> slots;
    std::vector<Pair> pairs;    // touching after the last step, sorted by key
    std::vector<Pair> scratch;  // this step's, reused
    std::vector<ContactEvent> events;
    std::vector<uint32_t> found;  // a shape query's bodies, reused
    std::vector<uint32_t> teleported_relaid;  // relaid bodies given a pose since the last step
    size_t resting_count = 0;
    uint32_t step_count = 0;
    std::string last_error;

    Impl() {
        world.setGravity(btVector3(0, 0, 0));
        pair_filter.slots = &slots;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pair_filter);
    }

    ~Impl() {
        for (uint32_t i = 0; i < slots.size(); ++i)
            if (slots.is_live(i) && slots[i].enabled) leave_world(slots[i]);
    }

    Slot* find(BodyId id) { return slots.find(id); }
    const Slot* find(BodyId id) const { return slots.find(id); }
    BodyId id_of(uint32_t index) const { return slots.id_of(index); }

    // The user index and the slot's user, group and kind must be set by now, since adding a body
    // to the broadphase can already ask the pair filter about it.
    void join_world(Slot& s) {
        if (btRigidBody* body = s.rigid()) {
            int group = s.kind == BodyKind::Kinematic ? btBroadphaseProxy::KinematicFilter
                                                      : btBroadphaseProxy::DefaultFilter;
            // Kinematic bodies pair with static ones too, unlike Bullet's default.
            world.addRigidBody(body, group, btBroadphaseProxy::AllFilter);
        } else {
            // The mask leaves out the static group, so two static bodies do not form a pair, while
            // dynamic and kinematic ones still meet this body.
            world.addCollisionObject(s.object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
        s.object->activate(true);
    }

    // A resting body takes part again, as it was when it came to rest.
    void wake(Slot& s) {
        if (!s.resting) return;
        s.resting = false;
        --resting_count;
        s.steady_known = false;
        s.object->forceActivationState(ACTIVE_TAG);
        s.object->setDeactivationTime(0);
        world.end_rest(*s.object);
    }

    void leave_world(Slot& s) {
        wake(s);
        if (btRigidBody* body = s.rigid())
            world.removeRigidBody(body);
        else
            world.removeCollisionObject(s.object.get());
    }

    // Builds the Bullet shapes of s.shapes; the root is a compound when a
    // child needs an offset.
    btCollisionShape* build_shapes(Slot& s) {
        // Frees the previous shapes, the compound before the children it points to. An object that
        // still uses them must get the returned root at once; set_shapes() moves the old ones
        // aside for this reason. The slot keeps ownership of the root.
        s.compound.reset();
        s.children.clear();
        for (const ShapeDef& shape : s.shapes) s.children.push_back(make_shape(shape));
        // A single centred shape serves as the root itself and spares the compound. One with an
        // offset needs the compound even when it is alone, because a Bullet shape is centred on
        // its body.
        if (s.shapes.size() == 1 && s.shapes.front().center == Vec3{}) return s.children.front().get();
        auto compound = std::make_unique<btCompoundShape>(false, int(s.shapes.size()));
        for (size_t i = 0; i < s.shapes.size(); ++i)
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), to_bt(s.shapes[i].center)),
                                    s.children[i].get());
        s.compound = std::move(compound);
        return s.compound.get();
    }

    // A rope's pieces, the bodies of a pair group, are laid out anew before
    // every step: their pairs may take the closed forms (analytic_contacts.h).
    static int relaid(const Slot& s) { return s.group != 0 && s.kind == BodyKind::Dynamic ? kRelaidBody : 0; }

    // Drops the pairs without an end event. It also matters for slot reuse: a pair left behind
    // would later be reported for whichever body took over the index.
    void purge_pairs(uint32_t index) {
        std::erase_if(pairs, [index](const Pair& p) {
            return uint32_t(p.key >> 32) == index || uint32_t(p.key) == index;
        });
    }

    // Does nothing for static and kinematic bodies, whose motion does not come from the solver.
    void apply_freeze(Slot& s) {
        btRigidBody* body = s.rigid();
        if (!body || s.kind != BodyKind::Dynamic) return;
        btVector3 lin = linear_factor(s.freeze), ang = angular_factor(s.freeze);
        body->setLinearFactor(lin);
        body->setAngularFactor(ang);
        // Velocities set earlier would otherwise keep moving a frozen axis.
        body->setLinearVelocity(body->getLinearVelocity() * lin);
        body->setAngularVelocity(body->getAngularVelocity() * ang);
    }

    bool accepts(uint32_t index, const QueryFilter& filter) const {
        const Slot& s = slots[index];
        if (filter.ignore_group != 0 && s.group == filter.ignore_group) return false;
        if (s.trigger && !filter.include_triggers) return false;
        if (std::find(filter.ignore_users.begin(), filter.ignore_users.end(), s.user) != filter.ignore_users.end())
            return false;
        if (filter.ignore && filter.ignore(id_of(index), s.user)) return false;
        return true;
    }

    // Marks every cached contact point before the step. The narrowphase
    // overwrites the points it finds again, so an unmarked point after the
    // step is this step's. Cached points alone lie: a body that passed
    // through another keeps its entry point, ever deeper, until the bounds part.
    void mark_cached_points() {
        for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0, c = m->getNumContacts(); j < c; ++j)
                m->getContactPoint(j).m_contactPointFlags |= kCachedPointFlag;
        }
    }

    // Fills scratch with this step's touching pairs, sorted by key and free of duplicates, as
    // diff_pairs() requires. A pair counts as a trigger pair when either body is a trigger.
    void collect_pairs() {
        scratch.clear();
        int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            // Bullet skips pairs of two sleeping bodies: their cached points still hold.
            bool fresh_only = o0->isActive() || o1->isActive();
            // A manifold exists as soon as the bounds overlap, often empty.
            bool touching = false;
            for (int j = 0, n = m->getNumContacts(); j < n && !touching; ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                // The distance is negative when the shapes overlap, so the slop also admits points
                // slightly apart. One good point is enough and ends the loop.
                touching = p.getDistance() <= kContactSlop && !(fresh_only && (p.m_contactPointFlags & kCachedPointFlag));
            }
            if (!touching) continue;
            uint32_t a = uint32_t(o0->getUserIndex());
            uint32_t b = uint32_t(o1->getUserIndex());
            scratch.push_back({pair_key(a, b), slots[a].trigger || slots[b].trigger});
        }
        // Compound bodies give one manifold per child pair.
        std::sort(scratch.begin(), scratch.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
        scratch.erase(std::unique(scratch.begin(), scratch.end(),
                                  [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                      scratch.end());
    }

    // Reads ids and users from the slots, so both bodies must still be live, also for an ended
    // pair; purge_pairs() sees to that when a body is removed.
    void emit(const Pair& p, bool began, bool ended) {
        uint32_t a = uint32_t(p.key >> 32), b = uint32_t(p.key);
        ContactKind kind;
        if (p.trigger) {
            if (!began && !ended) return;  // no stay for triggers
            kind = began ? ContactKind::TriggerEnter : ContactKind::TriggerLeave;
            // In a trigger pair the event names a trigger body first. When both sides are triggers
            // the lower index stays first.
            if (!slots[a].trigger) std::swap(a, b);
        } else {
            kind = began ? ContactKind::Begin : ended ? ContactKind::End : ContactKind::Stay;
        }
        events.push_back({kind, id_of(a), id_of(b), slots[a].user, slots[b].user});
    }

    // Walks two sorted lists in step, the last step's and this one's. With old pairs 3-7 and 4-5
    // and new pairs 4-5 and 4-9, it ends 3-7, keeps 4-5 and begins 4-9. The swap then makes the
    // new list the one to compare with next time.
    void diff_pairs() {
        size_t i = 0, j = 0;
        while (i < pairs.size() || j < scratch.size()) {
            if (j == scratch.size() || (i < pairs.size() && pairs[i].key < scratch[j].key)) {
                emit(pairs[i++], false, true);
            } else if (i == pairs.size() || scratch[j].key < pairs[i].key) {
                emit(scratch[j++], true, false);
            } else {
                emit(scratch[j++], false, false);
                ++i;
            }
        }
        pairs.swap(scratch);
    }

    // A rope's piece that its owner lays at the same pose step after step,
    // which the solver pushes to the same pose each time with no velocity
    // left, and whose pairs are all with bodies that join no island (static,
    // kinematic, triggers), changes nothing but its own pose: it rests at
    // the laid pose, out of the solver and the integration. Its pairs stay
    // in the broadphase and the narrowphase (the other side is always
    // awake), so its contacts are found as before.
    void rest_still_pieces() {
        if (teleported_relaid.empty()) return;
        btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
        const btBroadphasePair* pair = cache->getOverlappingPairArrayPtr();
        for (int i = 0, n = cache->getNumOverlappingPairs(); i < n; ++i) {
            auto* o0 = static_cast<const btCollisionObject*>(pair[i].m_pProxy0->m_clientObject);
            auto* o1 = static_cast<const btCollisionObject*>(pair[i].m_pProxy1->m_clientObject);
            if (o1->mergesSimulationIslands()) slots[o0->getUserIndex()].blocked_at = step_count;
            if (o0->mergesSimulationIslands()) slots[o1->getUserIndex()].blocked_at = step_count;
        }
        for (uint32_t index : teleported_relaid) {
            if (!slots.is_live(index)) continue;
            Slot& s = slots[index];
            if (!s.teleported) continue;
            s.teleported = false;
            btRigidBody* body = s.rigid();
            if (!body || !s.enabled || s.resting) continue;
            const btTransform& pose = body->getWorldTransform();
            const btVector3& linear = body->getLinearVelocity();
            const btVector3& angular = body->getAngularVelocity();
            const bool steady = s.steady_known && s.seen_at + 1 == step_count && s.given == s.last_given &&
                                pose == s.last_pose && linear == s.last_linear && angular == s.last_angular;
            s.last_given = s.given;
            s.last_pose = pose;
            s.last_linear = linear;
            s.last_angular = angular;
            s.steady_known = true;
            s.seen_at = step_count;
            if (!steady || s.blocked_at == step_count || !body->isActive()) continue;
            body->setCenterOfMassTransform(s.given);
            body->forceActivationState(DISABLE_SIMULATION);
            world.begin_rest(*body);
            s.resting = true;
            ++resting_count;
        }
        teleported_relaid.clear();
    }

    // Before a step: a body that would join an island wakes the resting
    // bodies it may come to pair with, so they share its island as before.
    void wake_pieces_near_movers(float dt) {
        if (resting_count == 0) return;
        struct Near : btBroadphaseAabbCallback {
            Impl& m;
            btBroadphaseProxy* mover = nullptr;
            explicit Near(Impl& impl) : m(impl) {}
            bool process(const btBroadphaseProxy* proxy) override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                Slot& s = m.slots[o->getUserIndex()];
                if (s.resting &&
                    m.pair_filter.needBroadphaseCollision(mover, const_cast<btBroadphaseProxy*>(proxy)))
                    m.wake(s);
                return true;
            }
        } near{*this};
        btAlignedObjectArray<btRigidBody*>& bodies = world.getNonStaticRigidBodies();
        for (int i = 0, n = bodies.size(); i < n && resting_count > 0; ++i) {
            btRigidBody* body = bodies[i];
            if (!body->isActive() || !body->mergesSimulationIslands() || !body->getBroadphaseHandle()) continue;
            btVector3 lo, hi;
            body->getCollisionShape()->getAabb(body->getWorldTransform(), lo, hi);
            // What this step's motion, the contact threshold and the
            // broadphase's padding can add to its bounds, with room to spare.
            const btScalar spin = body->getAngularVelocity().length() * (hi - lo).length() * btScalar(0.5);
            const btScalar reach = kWakeMargin + 2 * dt * (body->getLinearVelocity().length() + spin);
            near.mover = body->getBroadphaseHandle();
            broadphase.aabbTest(lo - btVector3(reach, reach, reach), hi + btVector3(reach, reach, reach), near);
        }
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::add_body(const BodyDef& def) {
    Impl& m = *impl_;
    std::string error = check_body_def(def);
    if (!error.empty()) {
        m.last_error = refused_body(def.user, error);
        return {};
    }
    const BodyId id = m.slots.acquire();
    const uint32_t index = id.index;
    Impl::Slot& s = m.slots[index];
    s.user = def.user;
    s.group = def.group;
    s.clear_of = def.clear_of;
    s.kind = def.kind;
    s.trigger = def.trigger;
    s.freeze = def.freeze;
    s.mass = def.kind == BodyKind::Dynamic ? def.mass : 0.0f;
    s.shapes = def.shapes;
    s.resting = false;
    s.teleported = false;
    s.steady_known = false;
    btCollisionShape* root = m.build_shapes(s);

    btTransform transform = make_transform(def.position, *unit(def.rotation));
    if (def.kind == BodyKind::Static) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(root);
        s.object->setWorldTransform(transform);
        s.object->setInterpolationWorldTransform(transform);
        s.object->setCollisionFlags(s.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    } else {
        btVector3 inertia(0, 0, 0);
        if (s.mass > 0) root->calculateLocalInertia(s.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(s.mass, nullptr, root, inertia);
        info.m_startWorldTransform = transform;
        auto body = std::make_unique<btRigidBody>(info);
        if (def.kind == BodyKind::Kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Else it falls asleep after a few idle seconds and ignores new transforms.
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        s.object = std::move(body);
    }
    if (def.trigger)
        s.object->setCollisionFlags(s.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    s.object->setUserIndex(int(index));
    s.object->setUserIndex2(m.relaid(s));
    m.apply_freeze(s);

    s.enabled = true;
    m.join_world(s);
    return id;
}

bool PhysicsWorld::remove_body(BodyId id) {
    Impl& m = *impl_;
    Impl::Slot* s = m.find(id);
    if (!s) return false;
    if (s->enabled) m.leave_world(*s);
    m.wake(*s);
    m.purge_pairs(id.index);
    s->object.reset();
    s->compound.reset();
    s->children.clear();
    s->shapes.clear();
    m.slots.release(id.index);
    return true;
}

bool PhysicsWorld::is_valid(BodyId id) const { return impl_->find(id) != nullptr; }

const std::string& PhysicsWorld::last_error() const { return impl_->last_error; }

std::optional<uint64_t> PhysicsWorld::user(BodyId id) const {
    const Impl::Slot* s = impl_->find(id);
    if (!s) return std::nullopt;
    return s->user;
}

std::optional<BodyKind> PhysicsWorld::kind(BodyId id) const {
    const Impl::Slot* s = impl_->find(id);
    if (!s) return std::nullopt;
    return s->kind;
}

bool PhysicsWorld::set_enabled(BodyId id, bool enabled) {
    Impl& m = *impl_;
    Impl::Slot* s = m.find(id);
    if (!s) return false;
    if (s->enabled == enabled) return true;
    s->enabled = enabled;
    s->steady_known = false;
    if (enabled) {
        m.join_world(*s);
    } else {
        m.leave_world(*s);
        m.purge_pairs(id.index);
    }
    return true;
}

bool PhysicsWorld::set_group(BodyId id, uint64_t group, uint64_t clear_of) {
    Impl& m = *impl_;
    Impl::Slot* s = m.find(id);
    if (!s) return false;
    if (s->group == group && s->clear_of == clear_of) return true;
    m.wake(*s);
    s->steady_known = false;
    s->group = group;
    s->clear_of = clear_of;
    s->object->setUserIndex2(m.relaid(*s));
    // Bullet keeps the pairs it found; a new proxy is filtered afresh.
    if (s->enabled) {
        m.leave_world(*s);
        m.purge_pairs(id.index);
        m.join_world(*s);
    }
    return true;
}

bool PhysicsWorld::is_enabled(BodyId id) const {
    const Impl::Slot* s = impl_->find(id);
    return s && s->enabled;
}

bool PhysicsWorld::set_shapes(BodyId id, std::vector<ShapeDef> shapes) {
    Impl& m = *impl_;
    Impl::Slot* s = m.find(id);
    if (!s) return false;
    if (std::string error = check_shapes(shapes, check_shape); !error.empty()) {
        m.last_error = "set_shapes (user " + std::to_string(s->user) + "): " + error;
        return false;
    }
    m.wake(*s);
    s->steady_known = false;
    // Bullet's pair algorithms hold on to the old shapes: drop them first.
    if (s->enabled)
        m.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(s->object->getBroadphaseHandle(), &m.dispatcher);
    s->shapes = std::move(shapes);
    std::unique_ptr<btCollisionShape> old_compound = std::move(s->compound);
    std::vector<std::unique_ptr<btCollisionShape>> old_children = std::move(s->children);
    btCollisionShape* root = m.build_shapes(*s);
    s->object->setCollisionShape(root);
    if (btRigidBody* body = s->rigid(); body && s->mass > 0) {
        btVector3 inertia(0, 0, 0);
        root->calculateLocalInertia(s->mass, inertia);
        body->setMassProps(s->mass, inertia);
        body->updateInertiaTensor();
    }
    s->object->activate(true);
    if (s->enabled) m.world.updateSingleAabb(s->object.get());
    return true;
}

bool PhysicsWorld::set_constraints(BodyId id, FreezeFlags freeze) {
    Impl& m = *impl_;
    Impl::Slot* s = m.find(id);
    if (!s) return false;
    if (freeze & ~kFreezeAll) {
        m.last_error = "set_constraints: unknown freeze flags";
        return false;
    }
    // Frozen on every axis or not decides how the pairs' contacts are worked
    // out (analytic_contacts.h): a change starts them afresh.
    const bool was_frozen = (s->freeze & kFreezeAll) == kFreezeAll;
    m.wake(*s);
    s->steady_known = false;
    s->freeze = freeze;
    m.apply_freeze(*s);
    if (s->enabled && s->kind == BodyKind::Dynamic && was_frozen != ((freeze & kFreezeAll) == kFreezeAll))
        m.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(s->object->getBroadphaseHandle(), &m.dispatcher);
    s->object->activate(true);
    return true;
}

bool PhysicsWorld::set_transform(BodyId id, Vec3 position, Quat rotation) {
    Impl& m = *impl_;
    Impl::Slot* s = m.find(id);
    if (!s) return false;
    std::optional<Quat> q = unit(rotation);
    if (!finite(position) || !q) {
        m.last_error = "set_transform: position or rotation is not finite";
        return false;
    }
    btTransform t = make_transform(position, *q);
    m.wake(*s);
    if (s->object->getUserIndex2() == kRelaidBody) {
        if (!s->teleported) m.teleported_relaid.push_back(id.index);
        s->teleported = true;
        s->given = t;
    }
    if (btRigidBody* body = s->rigid())
        body->setCenterOfMassTransform(t);
    else
        s->object->setWorldTransform(t);
    // Without this the step derives one huge velocity from the jump.
    s->object->setInterpolationWorldTransform(t);
    // A sleeping body ignores a new transform until woken.
    s->object->activate(true);
    if (s->enabled) m.world.updateSingleAabb(s->object.get());
    return true;
}

bool PhysicsWorld::move_kinematic(BodyId id, Vec3 position, Quat rotation) {
    Impl& m = *impl_;
    Impl::Slot* s = m.find(id);
    if (!s) return false;
    if (s->kind != BodyKind::Kinematic) return set_transform(id, position, rotation);
    std::optional<Quat> q = unit(rotation);
    if (!finite(position) || !q) {
        m.last_error = "move_kinematic: position or rotation is not finite";
        return false;
    }
    // The interpolation transform keeps last step's pose: the step derives
    // the velocity from the difference.
    s->object->setWorldTransform(make_transform(position, *q));
    if (s->enabled) m.world.updateSingleAabb(s->object.get());
    return true;
}

std::optional<Pose> PhysicsWorld::get_transform(BodyId id) const {
    const Impl::Slot* s = impl_->find(id);
    if (!s) return std::nullopt;
    const btTransform& t = s->object->getWorldTransform();
    return Pose{from_bt(t.getOrigin()), from_bt(t.getRotation())};
}

bool PhysicsWorld::set_linear_velocity(BodyId id, Vec3 velocity) {
    Impl& m = *impl_;
    Impl::Slot* s = m.find(id);
    if (!s || s->kind != BodyKind::Dynamic) return false;
    if (!finite(velocity)) {
        m.last_error = kVelocityNotFinite;
        return false;
    }
    m.wake(*s);
    s->steady_known = false;
    btRigidBody* body = s->rigid();
    body->setLinearVelocity(to_bt(velocity) * linear_factor(s->freeze));
    body->activate(true);
    return true;
}

// A static body has no Bullet velocity and reports zero, which differs from nullopt for an unknown
// id.
std::optional<Vec3> PhysicsWorld::get_linear_velocity(BodyId id) const {
    const Impl::Slot* s = impl_->find(id);
    if (!s) return std::nullopt;
    if (btRigidBody* body = s->rigid()) return from_bt(body->getLinearVelocity());
    return Vec3{};
}

std::optional<Vec3> PhysicsWorld::get_angular_velocity(BodyId id) const {
    const Impl::Slot* s = impl_->find(id);
    if (!s) return std::nullopt;
    if (btRigidBody* body = s->rigid()) return from_bt(body->getAngularVelocity());
    return Vec3{};
}

bool PhysicsWorld::is_resting(BodyId id) const {
    const Impl::Slot* s = impl_->find(id);
    return s && s->resting;
}

bool PhysicsWorld::is_sleeping(BodyId id) const {
    const Impl::Slot* s = impl_->find(id);
    return s && s->object->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::set_gravity(Vec3 gravity) {
    if (!finite(gravity)) {
        impl_->last_error = kGravityNotFinite;
        return;
    }
    impl_->world.setGravity(to_bt(gravity));
}

Vec3 PhysicsWorld::gravity() const { return from_bt(impl_->world.getGravity()); }

void PhysicsWorld::step(float dt) {
    Impl& m = *impl_;
    m.events.clear();
    if (std::string problem = step_problem(dt); !problem.empty()) {
        m.last_error = std::move(problem);
        return;
    }
    // No bodies in the world, no pairs: nothing to step or report.
    if (m.world.getNumCollisionObjects() == 0 && m.pairs.empty()) return;
    ++m.step_count;
    m.wake_pieces_near_movers(dt);
    m.mark_cached_points();
    m.world.stepSimulation(dt, 0, dt);
    m.rest_still_pieces();
    m.collect_pairs();
    m.diff_pairs();
}

const std::vector<ContactEvent>& PhysicsWorld::events() const { return impl_->events; }

std::optional<RayHit> PhysicsWorld::raycast(Vec3 from, Vec3 to, const QueryFilter& filter) const {
    const Impl& m = *impl_;
    // A ray without length has no direction and counts as a miss, as does one with a broken
    // coordinate.
    if (!finite(from) || !finite(to) || from == to) return std::nullopt;

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        const Impl* impl;
        const QueryFilter* filter;
        Callback(const btVector3& a, const btVector3& b, const Impl* i, const QueryFilter* f)
            : ClosestRayResultCallback(a, b), impl(i), filter(f) {}
        // Asked before the exact test against a body, so a rejected body does not block the ray
        // and the closest accepted one is found.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
            auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return impl->accepts(uint32_t(obj->getUserIndex()), *filter);
        }
    };
    Callback cb(to_bt(from), to_bt(to), &m, &filter);
    m.world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (!cb.hasHit()) return std::nullopt;
    uint32_t index = uint32_t(cb.m_collisionObject->getUserIndex());
    // The fraction runs from 0 at the start to 1 at the end of the ray, so callers can compare
    // depths without measuring distances.
    return RayHit{m.id_of(index), m.slots[index].user, from_bt(cb.m_hitPointWorld),
                  from_bt(cb.m_hitNormalWorld.normalized()), cb.m_closestHitFraction};
}

std::vector<WorldShape> PhysicsWorld::query_shapes_near(Vec2 min, Vec2 max, const QueryFilter& filter) const {
    std::vector<WorldShape> out;
    query_shapes_near(min, max, filter, out);
    return out;
}

void PhysicsWorld::query_shapes_near(Vec2 min, Vec2 max, const QueryFilter& filter,
                                     std::vector<WorldShape>& out) const {
    Impl& m = *impl_;
    out.clear();
    if (!finite(min.x) || !finite(min.y) || !finite(max.x) || !finite(max.y) || min.x > max.x || min.y > max.y)
        return;

    // A skipped group's bodies (a rope's own pieces, piled where it winds)
    // are left out here, before the sort.
    struct Collect : btBroadphaseAabbCallback {
        std::vector<uint32_t>& found;
        const SlotPool<BodyId, Impl::Slot>& slots;
        uint64_t skipped_group;
        Collect(std::vector<uint32_t>& f, const SlotPool<BodyId, Impl::Slot>& s, uint64_t g)
            : found(f), slots(s), skipped_group(g) {}
        bool process(const btBroadphaseProxy* proxy) override {
            const auto index = uint32_t(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex());
            if (skipped_group == 0 || slots[index].group != skipped_group) found.push_back(index);
            return true;
        }
    };
    m.found.clear();
    Collect cb(m.found, m.slots, filter.ignore_group);
    btVector3 lo(min.x, min.y, 0), hi(max.x, max.y, 0);
    m.broadphase.aabbTest(lo, hi, cb);
    std::sort(cb.found.begin(), cb.found.end());
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());

    for (uint32_t index : cb.found) {
        const Impl::Slot& s = m.slots[index];
        if (!m.accepts(index, filter)) continue;
        // The broadphase bounds are padded: check the body's own bounds.
        btVector3 amin, amax;
        const btTransform& t = s.object->getWorldTransform();
        s.object->getCollisionShape()->getAabb(t, amin, amax);
        if (amin.x() > max.x || amax.x() < min.x || amin.y() > max.y || amax.y() < min.y || amin.z() > 0 ||
            amax.z() < 0)
            continue;
        Quat rotation = from_bt(t.getRotation());
        Vec3 origin = from_bt(t.getOrigin());
        for (const ShapeDef& shape : s.shapes) {
            WorldShape w;
            w.body = m.id_of(index);
            w.user = s.user;
            w.trigger = s.trigger;
            w.kind = shape.kind;
            w.center = origin + rotation.rotate(shape.center);
            w.rotation = rotation;
            // Only the dims of the shape's own kind.
            if (shape.kind == ShapeKind::Box) w.half_extents = shape.half_extents;
            if (shape.kind != ShapeKind::Box) w.radius = shape.radius;
            if (shape.kind == ShapeKind::Capsule) {
                w.height = shape.height;
                w.axis = shape.axis;
            }
            out.push_back(w);
        }
    }
}

size_t PhysicsWorld::body_count() const { return impl_->slots.live_count(); }

}  // namespace wrapline
