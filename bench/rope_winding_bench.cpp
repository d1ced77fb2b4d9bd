// A frame of a rope level once the hand has wound the rope round a box again
// and again: 10, 50 and 200 pieces lying on top of one another. The wound
// pieces must cost no more than their own share: a frame grows at most
// linearly with the pieces (compare the per-piece time), the wound pieces
// make no contacts with one another or with the hand, and the heap holds
// only the pieces (heap bytes per piece stay flat; idle frames add nothing).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <memory>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/rope/rope.h"
#include "engine/runtime.h"
#include "game/game_types.h"
#include "game/levels/add_child_coll_to_rope.h"

namespace wrapline {
namespace {

constexpr float kLoopRadius = 1.5f;
constexpr float kStepDegrees = 6.0f;

double heap_in_use() { return static_cast<double>(mallinfo2().uordblks); }

RuntimeOptions bench_options() {
    RuntimeOptions o;
    o.content_dir = WRAPLINE_SOURCE_DIR "/content";
    o.register_types = register_game_types;
    return o;
}

struct WindingLevel {
    Runtime rt{bench_options()};
    GameObject* hand = nullptr;
    Rope* rope = nullptr;
    float degrees = 90;

    WindingLevel() {
        World& world = rt.world();
        GameObject& post = world.create_object("Post");
        post.set_position({0, -4, 0});
        GameObject& box = world.create_object("Box");
        box.add_component<BoxCollider>().size = {1, 1, 1};
        hand = &world.create_object("Hand");
        hand->set_tag("Hand");
        hand->set_position(at(degrees));
        hand->add_component<RigidBody>().set_constraints(RigidBody::freeze_all());
        hand->add_component<SphereCollider>().radius = 0.4f;
        GameObject& rope_object = world.create_object("Rope");
        rope = &rope_object.add_component<Rope>();
        rope->front = ObjectRef(&post);
        rope->back = ObjectRef(hand);
        rope->width = 0.16f;
        rope_object.add_component<Add_Child_Coll_To_Rope>();
        rt.frame();
    }
    static Vec3 at(float deg) {
        float a = deg * kDeg2Rad;
        return {kLoopRadius * std::cos(a), kLoopRadius * std::sin(a), 0};
    }
    // Clockwise round the box, one step a frame.
    void step() {
        degrees -= kStepDegrees;
        hand->set_position(at(degrees));
        rt.frame();
    }
    void wind_to(int pieces) {
        while (rope->piece_count() < pieces) step();
    }
};

void BM_FrameWithWoundRope(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    const double heap_before = heap_in_use();
    WindingLevel level;
    const double heap_empty = heap_in_use();
    level.wind_to(pieces);
    const double heap_wound = heap_in_use();
    // The hand sways a little by the last corner: the pieces stay as they are.
    const float rest = level.degrees;
    int t = 0;
    PhysicsSystem& physics = *level.rt.subsystem<PhysicsSystem>();
    size_t events = 0;
    const int wound = level.rope->piece_count();
    for (auto _ : state) {
        level.hand->set_position(WindingLevel::at(rest + ((++t & 1) ? 0.5f : -0.5f)));
        level.rt.frame();
        events += physics.world().events().size();
    }
    // Only frames at one piece count are timed.
    if (level.rope->piece_count() != wound) state.SkipWithError("the sway changed the piece count");
    const double heap_after = heap_in_use();
    state.counters["pieces"] = level.rope->piece_count();
    state.counters["ns_per_piece"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * level.rope->piece_count(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["contacts_per_frame"] = static_cast<double>(events) / static_cast<double>(state.iterations());
    state.counters["heap_bytes_per_piece"] = (heap_wound - heap_empty) / level.rope->piece_count();
    state.counters["heap_growth_idle"] = heap_after - heap_wound;
    benchmark::DoNotOptimize(heap_before);
    state.SetComplexityN(pieces);
}
BENCHMARK(BM_FrameWithWoundRope)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// Winding itself, loop after loop round the box: the frames only, the level
// built outside the timing. Forty loops should cost about four times ten
// when a wound piece costs nothing once it lies still.
void BM_WindLoops(benchmark::State& state) {
    const int loops = static_cast<int>(state.range(0));
    const int frames = loops * static_cast<int>(360.0f / kStepDegrees);
    int pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<WindingLevel>();
        state.ResumeTiming();
        for (int i = 0; i < frames; ++i) level->step();
        state.PauseTiming();
        pieces = level->rope->piece_count();
        level.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = pieces;
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * frames * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WindLoops)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(3);

// Winding itself: the frames that take the rope from one piece to 200.
void BM_WindTo200Pieces(benchmark::State& state) {
    for (auto _ : state) {
        WindingLevel level;
        level.wind_to(200);
        benchmark::DoNotOptimize(level.rope->piece_count());
    }
}
BENCHMARK(BM_WindTo200Pieces)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace wrapline

BENCHMARK_MAIN();
