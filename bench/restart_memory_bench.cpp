// Memory held across level restarts: a level loaded again and again must not
// keep anything per load. Reports the peak resident size after the first
// restarts (1,000: past the log's few pages) and after all of them; the two
// should match. The second run drags the hand round the level before each
// restart, so the rope wraps and unwraps.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "app/services/app_services.h"
#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/ui/pointer_input.h"

namespace wrapline {
namespace {

constexpr int kWarmUp = 1000;

double peak_rss_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

RuntimeOptions bench_options() {
    RuntimeOptions o = app_runtime_options();
    o.real_clock = false;
    o.content_dir = WRAPLINE_SOURCE_DIR "/content";
    return o;
}

// The pointer moved to a world point in `events` steps, one a frame.
void drag_to(Runtime& rt, Vec2 world, int events) {
    PointerInput* pointer = rt.subsystem<PointerInput>();
    const Vec3 s = main_camera(rt.world())->world_to_screen({world.x, world.y, 0});
    const Vec2 from = pointer->position();
    for (int i = 1; i <= events; ++i) {
        pointer->move_to(from + (Vec2{s.x, s.y} - from) * (float(i) / float(events)));
        rt.frame();
    }
}

// Round the shelves and the spikes to the dog: the rope wraps four bends.
void drag_round_level(Runtime& rt) {
    PointerInput* pointer = rt.subsystem<PointerInput>();
    GameObject* hand = rt.world().find("Hand");
    if (!pointer || !hand) return;
    if (auto at = pointer->screen_point_of(*hand)) pointer->press(*at);
    rt.frame();
    drag_to(rt, {1.0f, -2.0f}, 12);
    drag_to(rt, {0.0f, 0.4f}, 12);
    drag_to(rt, {-0.9f, 2.1f}, 12);
    drag_to(rt, {1.5f, 3.4f}, 15);
    pointer->release();
    rt.frame();
}

void report(benchmark::State& state, Runtime& rt, double after_warm_up) {
    state.counters["peak_MB_after_1000"] = after_warm_up;
    state.counters["peak_MB_after_all"] = peak_rss_mb();
    state.counters["log_lines_kept"] = double(rt.log().lines().size());
    state.counters["objects"] = double(rt.world().object_count());
}

void BM_LevelRestarts(benchmark::State& state) {
    RuntimeOptions o = bench_options();
    Runtime rt(o);
    rt.scenes().load_build_list(o.content_dir);
    const int level = 4;  // a rope level
    int restarts = 0;
    double after_warm_up = 0;
    for (auto _ : state) {
        rt.scenes().load(level);
        rt.run_seconds(0.3);
        if (++restarts == kWarmUp) after_warm_up = peak_rss_mb();
    }
    report(state, rt, after_warm_up);
}
BENCHMARK(BM_LevelRestarts)->Iterations(5000)->Unit(benchmark::kMillisecond);

void BM_LevelRestartsWithDrags(benchmark::State& state) {
    RuntimeOptions o = bench_options();
    Runtime rt(o);
    rt.scenes().load_build_list(o.content_dir);
    const int level = 6;  // four bends between the hand and the dog
    int restarts = 0;
    double after_warm_up = 0;
    for (auto _ : state) {
        rt.scenes().load(level);
        rt.run_seconds(0.1);
        drag_round_level(rt);
        rt.run_seconds(0.1);
        if (++restarts == kWarmUp) after_warm_up = peak_rss_mb();
    }
    report(state, rt, after_warm_up);
}
BENCHMARK(BM_LevelRestartsWithDrags)->Iterations(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wrapline
BENCHMARK_MAIN();
