// One fixed physics tick of a level-sized world: our PhysicsWorld::step (with
// the contact diffing) against Bullet's own stepSimulation on an equal world
// built here by hand. Both loops drive the same moves each tick: the hand
// sweeps a circle through boxes and triggers, the rope pieces follow it.
// Target: ours at most 1.3x raw (compare the medians).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics_world.h"

namespace wrapline {
namespace {

constexpr float kDt = 0.02f;
constexpr int kRopePieces = 6;
constexpr float kHandRadius = 0.45f;
constexpr float kRopeRadius = 0.08f;
constexpr float kPieceLength = 1.0f;
constexpr Vec3 kAnchor{-6, 5, 0};

struct Placed {
    Vec3 position;
    Vec3 half_extents;
};

std::vector<Placed> static_boxes() {
    std::vector<Placed> out;
    for (int i = 0; i < 20; ++i)
        out.push_back({{-5.0f + float(i % 5) * 2.5f, -4.0f + float(i / 5) * 2.5f, 0}, {0.6f, 0.6f, 0.6f}});
    return out;
}

std::vector<Placed> triggers() {
    std::vector<Placed> out;
    for (int i = 0; i < 10; ++i) {
        float a = float(i) * 2 * kPi / 10;
        out.push_back({{3 * std::cos(a), 3 * std::sin(a), 0}, {0.4f, 0.4f, 0.4f}});
    }
    return out;
}

// Where the hand and each rope piece are at tick `t`.
struct Moves {
    Vec3 hand;
    Vec3 piece[kRopePieces];
    Quat piece_rotation;
};

Moves moves_at(int t) {
    Moves m;
    float a = float(t) * 0.05f;
    m.hand = {3 * std::cos(a), 3 * std::sin(a), 0};
    Vec3 d = normalized(m.hand - kAnchor);
    m.piece_rotation = Quat::axis_angle({0, 0, 1}, std::atan2(d.y, d.x) * kRad2Deg);
    for (int i = 0; i < kRopePieces; ++i) m.piece[i] = kAnchor + d * (kPieceLength * (float(i) + 0.5f) * 1.3f);
    return m;
}

void BM_PhysicsWorldStep(benchmark::State& state) {
    PhysicsWorld world;
    uint64_t user = 1;
    for (const Placed& p : static_boxes()) {
        BodyDef def;
        def.user = user++;
        def.kind = BodyKind::Static;
        def.position = p.position;
        def.shapes = {ShapeDef::box(p.half_extents)};
        world.add_body(def);
    }
    for (const Placed& p : triggers()) {
        BodyDef def;
        def.user = user++;
        def.kind = BodyKind::Static;
        def.position = p.position;
        def.shapes = {ShapeDef::box(p.half_extents)};
        def.trigger = true;
        world.add_body(def);
    }
    BodyDef hand_def;
    hand_def.user = user++;
    hand_def.kind = BodyKind::Kinematic;
    hand_def.position = moves_at(0).hand;
    hand_def.shapes = {ShapeDef::sphere(kHandRadius)};
    BodyId hand = world.add_body(hand_def);
    BodyId pieces[kRopePieces];
    for (BodyId& piece : pieces) {
        BodyDef def;
        def.user = user++;
        def.kind = BodyKind::Kinematic;
        def.shapes = {ShapeDef::capsule(kRopeRadius, kPieceLength, 0)};
        piece = world.add_body(def);
    }

    int t = 0;
    size_t events = 0;
    for (auto _ : state) {
        Moves m = moves_at(++t);
        world.move_kinematic(hand, m.hand, {});
        for (int i = 0; i < kRopePieces; ++i) world.set_transform(pieces[i], m.piece[i], m.piece_rotation);
        world.step(kDt);
        events += world.events().size();
        benchmark::DoNotOptimize(world.events().data());
    }
    state.counters["events_per_step"] = benchmark::Counter(double(events) / double(state.iterations()));
}
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The same world in plain Bullet, the same filter groups, no event work.
void BM_RawBulletStep(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, 0, 0));

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    auto add_static = [&](const Placed& p, bool trigger) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(p.half_extents.x, p.half_extents.y, p.half_extents.z)));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.position.x, p.position.y, 0)));
        int flags = o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    };
    auto add_kinematic = [&](std::unique_ptr<btCollisionShape> shape, Vec3 at) {
        shapes.push_back(std::move(shape));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
        btRigidBody* raw = body.get();
        objects.push_back(std::move(body));
        return raw;
    };
    for (const Placed& p : static_boxes()) add_static(p, false);
    for (const Placed& p : triggers()) add_static(p, true);
    btRigidBody* hand = add_kinematic(std::make_unique<btSphereShape>(kHandRadius), moves_at(0).hand);
    btRigidBody* pieces[kRopePieces];
    for (btRigidBody*& piece : pieces)
        piece = add_kinematic(std::make_unique<btCapsuleShapeX>(kRopeRadius, kPieceLength - 2 * kRopeRadius), {});

    int t = 0;
    for (auto _ : state) {
        Moves m = moves_at(++t);
        btTransform h = hand->getWorldTransform();
        h.setOrigin(btVector3(m.hand.x, m.hand.y, m.hand.z));
        hand->setWorldTransform(h);
        btQuaternion q(m.piece_rotation.x, m.piece_rotation.y, m.piece_rotation.z, m.piece_rotation.w);
        for (int i = 0; i < kRopePieces; ++i) {
            btTransform p(q, btVector3(m.piece[i].x, m.piece[i].y, m.piece[i].z));
            pieces[i]->setWorldTransform(p);
            pieces[i]->setInterpolationWorldTransform(p);
        }
        world.stepSimulation(kDt, 0, kDt);
        benchmark::DoNotOptimize(dispatcher.getNumManifolds());
    }
    for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace wrapline

BENCHMARK_MAIN();
