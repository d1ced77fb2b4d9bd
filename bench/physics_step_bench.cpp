// One fixed physics tick of a level-sized world: our PhysicsWorld::step (with
// the contact diffing) against Bullet's own stepSimulation on an equal world
// built here by hand. Both loops drive the same moves each tick: the hand
// sweeps a circle through boxes and triggers, the rope pieces follow it.
// Target: ours at most 1.3x raw (compare the medians).
#include <benchmark/benchmark.h>

#include "engine/physics/physics_world.h"
#include "physics_bench_world.h"

namespace wrapline {
namespace {

using namespace bench;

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
    RawBulletWorld raw;
    btDiscreteDynamicsWorld& world = raw.world;
    btRigidBody* hand = raw.add_kinematic(std::make_unique<btSphereShape>(kHandRadius), moves_at(0).hand);
    btRigidBody* pieces[kRopePieces];
    for (btRigidBody*& piece : pieces)
        piece = raw.add_kinematic(std::make_unique<btCapsuleShapeX>(kRopeRadius, kPieceLength - 2 * kRopeRadius), {});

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
        benchmark::DoNotOptimize(raw.dispatcher.getNumManifolds());
    }
}
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace wrapline

BENCHMARK_MAIN();
