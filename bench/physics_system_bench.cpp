// One fixed step of a level-sized world made of scene objects and components,
// through PhysicsSystem::fixed_step (sync, tick, poses back, events to
// components), against Bullet's own stepSimulation on an equal world built
// here by hand. Both loops drive the same moves each step: the hand (a
// frozen rigid body, as the game's) sweeps a circle through boxes and
// triggers, six kinematic rope pieces follow it.
// Target: ours at most 1.3x raw (compare the medians).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_registration.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime.h"
#include "physics_bench_world.h"

namespace wrapline {
namespace {

using namespace bench;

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
    RawBulletWorld raw;
    btDiscreteDynamicsWorld& world = raw.world;
    // The hand: a dynamic body with every axis frozen, teleported each step.
    btRigidBody* hand = raw.add_frozen_dynamic(std::make_unique<btSphereShape>(kHandRadius), moves_at(0).hand);
    btRigidBody* pieces[kRopePieces];
    for (btRigidBody*& piece : pieces)
        piece = raw.add_kinematic(std::make_unique<btCapsuleShapeX>(kRopeRadius, kPieceLength - 2 * kRopeRadius), {});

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
        benchmark::DoNotOptimize(raw.dispatcher.getNumManifolds());
    }
}
BENCHMARK(BM_RawBulletEqualWorldStep)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace wrapline

BENCHMARK_MAIN();
