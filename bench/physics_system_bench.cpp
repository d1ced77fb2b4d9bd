// One fixed step of a level-sized world made of scene objects and components,
// through PhysicsSystem::fixed_step (sync, tick, poses back, events to
// components), against Bullet's own stepSimulation on an equal world built
// here by hand. Both loops drive the same moves each step: the hand (a
// frozen rigid body, as the game's) sweeps a circle through boxes and
// triggers, six kinematic rope pieces follow it.
// Target: ours at most 1.3x raw (compare the medians).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/box_collider.h"
#include "platform/capsule_collider.h"
#include "platform/physics_registration.h"
#include "platform/physics_system.h"
#include "platform/rigid_body.h"
#include "platform/runtime.h"
#include "platform/sphere_collider.h"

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

// Where the hand and each rope piece are at step `t`.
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

// Counts every contact and trigger hook it gets.
class HookCounter : public Component {
public:
    static constexpr const char* kTypeName = "HookCounter";
    size_t hooks = 0;
    void on_collision_enter(const Collision&) override { ++hooks; }
    void on_collision_stay(const Collision&) override { ++hooks; }
    void on_collision_exit(const Collision&) override { ++hooks; }
    void on_trigger_enter(const TriggerContact&) override { ++hooks; }
    void on_trigger_exit(const TriggerContact&) override { ++hooks; }
};

RuntimeOptions bench_options() {
    RuntimeOptions o;
    o.content_dir = WRAPLINE_SOURCE_DIR "/content";
    o.fps = 50;
    o.register_types = [](TypeRegistry& t) {
        register_physics_types(t);
        t.add<HookCounter>();
    };
    return o;
}

void BM_PhysicsSystemFixedStep(benchmark::State& state) {
    Runtime rt(bench_options());
    install_physics(rt);
    PhysicsSystem& physics = *rt.subsystem<PhysicsSystem>();
    World& world = rt.world();

    std::vector<HookCounter*> counters;
    auto add_box = [&](const char* name, const Placed& p, bool trigger) {
        GameObject& o = world.create_object(name);
        o.set_position(p.position);
        BoxCollider& box = o.add_component<BoxCollider>();
        box.size = p.half_extents * 2;
        box.trigger = trigger;
        counters.push_back(&o.add_component<HookCounter>());
    };
    for (const Placed& p : static_boxes()) add_box("Box", p, false);
    for (const Placed& p : triggers()) add_box("Trigger", p, true);

    GameObject& hand = world.create_object("Hand");
    hand.set_position(moves_at(0).hand);
    hand.add_component<SphereCollider>().radius = kHandRadius;
    hand.add_component<RigidBody>().set_constraints(RigidBody::freeze_all());
    counters.push_back(&hand.add_component<HookCounter>());

    GameObject& rope = world.create_object("Rope");
    GameObject* pieces[kRopePieces];
    for (GameObject*& piece : pieces) {
        piece = &world.create_object("Piece", &rope);
        piece->set_local_scale({kPieceLength * 0.5f, 1, 1});
        piece->add_component<RigidBody>().kinematic = true;
        CapsuleCollider& c = piece->add_component<CapsuleCollider>();
        c.radius = kRopeRadius;
        c.height = 2;
        c.direction = 0;
        counters.push_back(&piece->add_component<HookCounter>());
    }

    int t = 0;
    for (auto _ : state) {
        Moves m = moves_at(++t);
        hand.set_position(m.hand);
        // The rope lays its pieces out every step, scale included.
        for (int i = 0; i < kRopePieces; ++i) {
            pieces[i]->set_position(m.piece[i]);
            pieces[i]->set_rotation(m.piece_rotation);
            pieces[i]->set_local_scale({kPieceLength * 0.5f, 1, 1});
        }
        physics.fixed_step(rt);
    }
    size_t hooks = 0;
    for (HookCounter* c : counters) hooks += c->hooks;
    state.counters["hooks_per_step"] = benchmark::Counter(double(hooks) / double(state.iterations()));
    state.counters["bodies"] = double(physics.world().body_count());
}
BENCHMARK(BM_PhysicsSystemFixedStep)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The same world in plain Bullet, with the bodies and filter groups the
// physics system makes, and the same per-step moves; no events, no objects.
void BM_RawBulletEqualWorldStep(benchmark::State& state) {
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
    for (const Placed& p : static_boxes()) add_static(p, false);
    for (const Placed& p : triggers()) add_static(p, true);

    // The hand: a dynamic body with every axis frozen, teleported each step.
    shapes.push_back(std::make_unique<btSphereShape>(kHandRadius));
    btVector3 inertia(0, 0, 0);
    shapes.back()->calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo hand_info(1, nullptr, shapes.back().get(), inertia);
    Vec3 h0 = moves_at(0).hand;
    hand_info.m_startWorldTransform.setOrigin(btVector3(h0.x, h0.y, h0.z));
    auto hand_body = std::make_unique<btRigidBody>(hand_info);
    hand_body->setLinearFactor(btVector3(0, 0, 0));
    hand_body->setAngularFactor(btVector3(0, 0, 0));
    world.addRigidBody(hand_body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    btRigidBody* hand = hand_body.get();
    objects.push_back(std::move(hand_body));

    btRigidBody* pieces[kRopePieces];
    for (btRigidBody*& piece : pieces) {
        shapes.push_back(std::make_unique<btCapsuleShapeX>(kRopeRadius, kPieceLength - 2 * kRopeRadius));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
        piece = body.get();
        objects.push_back(std::move(body));
    }

    int t = 0;
    for (auto _ : state) {
        Moves m = moves_at(++t);
        btTransform h(btQuaternion::getIdentity(), btVector3(m.hand.x, m.hand.y, m.hand.z));
        hand->setCenterOfMassTransform(h);
        hand->setInterpolationWorldTransform(h);
        hand->activate(true);
        btQuaternion q(m.piece_rotation.x, m.piece_rotation.y, m.piece_rotation.z, m.piece_rotation.w);
        for (int i = 0; i < kRopePieces; ++i)
            pieces[i]->setWorldTransform(btTransform(q, btVector3(m.piece[i].x, m.piece[i].y, m.piece[i].z)));
        world.stepSimulation(kDt, 0, kDt);
        benchmark::DoNotOptimize(dispatcher.getNumManifolds());
    }
    for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_RawBulletEqualWorldStep)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace wrapline

BENCHMARK_MAIN();
