// One physics step of a rope wound on many posts: the back end moves a little and
// the wrap count stays put. Only the last stretch and wrap point should cost
// anything, whatever the number of wraps behind them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/rope/rope_obstacle.h"
#include "engine/rope/rope_path.h"

namespace wrapline {
namespace {

constexpr int kPosts = 48;
constexpr float kRingRadius = 5.0f;
constexpr float kHandRadius = 6.0f;

struct WoundRope {
    RopePath path{0.05f};
    std::vector<RopeObstacle> posts;
    Vec2 hand;
};

Vec2 on_circle(float radius, float radians) {
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

// Small square posts on a ring around the front end; the hand circles outside the
// ring and the rope winds on post after post until it has `wraps` wrap points.
WoundRope wind(size_t wraps) {
    WoundRope rope;
    float spacing = 2.0f * kPi / kPosts;
    for (int i = 0; i < kPosts; ++i) {
        float a = spacing * (static_cast<float>(i) + 0.5f);
        rope.posts.push_back(box_obstacle(static_cast<uint64_t>(i + 1),
                                          on_circle(kRingRadius, a), {0.05f, 0.05f}, a));
    }
    float angle = 0;
    rope.hand = on_circle(kHandRadius, angle);
    rope.path.reset({0, 0}, rope.hand);
    while (rope.path.wraps().size() < wraps) {
        angle += 0.5f * kDeg2Rad;
        rope.hand = on_circle(kHandRadius, angle);
        rope.path.update({0, 0}, rope.hand, rope.posts);
    }
    return rope;
}

// What the caller's broadphase would hand over: the posts near the last stretch.
std::vector<RopeObstacle> nearby(const WoundRope& rope) {
    RopeStretch last = rope.path.stretch(rope.path.piece_count() - 1);
    std::vector<RopeObstacle> out;
    for (const RopeObstacle& post : rope.posts) {
        Vec2 c = post.corners[0];
        if (distance(c, last.start) < 1.5f || distance(c, last.end) < 1.5f) out.push_back(post);
    }
    return out;
}

void run_steps(benchmark::State& state, bool anchored, bool every_post) {
    WoundRope rope = wind(static_cast<size_t>(state.range(0)));
    if (anchored) rope.path.anchor();
    std::vector<RopeObstacle> near = every_post ? rope.posts : nearby(rope);
    size_t wraps = rope.path.wraps().size();
    // Wiggle the hand across the last stretch: the rope sweeps a sliver each step.
    Vec2 along = rope.hand - rope.path.wraps().back().position;
    Vec2 across = Vec2{-along.y, along.x} * (0.002f / along.length());
    Vec2 hands[2] = {rope.hand + across, rope.hand - across};
    size_t i = 0;
    for (auto _ : state) {
        RopeChange change = rope.path.update({0, 0}, hands[i++ & 1], near);
        benchmark::DoNotOptimize(change);
    }
    if (rope.path.wraps().size() != wraps) state.SkipWithError("the wrap count changed");
    state.counters["wraps"] = static_cast<double>(wraps);
    state.counters["obstacles"] = static_cast<double>(near.size());
}

void BM_RopeStep(benchmark::State& state) { run_steps(state, false, false); }
void BM_RopeStepAnchored(benchmark::State& state) { run_steps(state, true, false); }
// A caller without a broadphase: the cost grows with the obstacles, not the wraps.
void BM_RopeStepEveryPost(benchmark::State& state) { run_steps(state, false, true); }

BENCHMARK(BM_RopeStep)->Arg(10)->Arg(50)->Arg(200);
BENCHMARK(BM_RopeStepAnchored)->Arg(10)->Arg(50)->Arg(200);
BENCHMARK(BM_RopeStepEveryPost)->Arg(200);

}  // namespace
}  // namespace wrapline

BENCHMARK_MAIN();
