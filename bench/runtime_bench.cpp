// Runtime core costs: the frame loop, the one-shot timer, scene loading.
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/runtime.h"
#include "engine/scene/scene_loader.h"

namespace wrapline {
namespace {

class Counter : public Component {
public:
    static constexpr const char* kTypeName = "Counter";
    int frames = 0;
    float speed = 1;
    ObjectRef other;
    void update() override { ++frames; }
    void Ping() {}
    static void reflect(TypeBuilder<Counter>& t) {
        t.field("frames", &Counter::frames).field("speed", &Counter::speed).field("other", &Counter::other);
        t.op("Ping", &Counter::Ping);
    }
};

RuntimeOptions bench_options() {
    RuntimeOptions o;
    o.content_dir = WRAPLINE_SOURCE_DIR "/content";
    o.register_types = [](TypeRegistry& t) { t.add<Counter>(); };
    return o;
}

// One frame of a runtime with nothing in it: the fixed cost of every frame.
void BM_EmptyFrame(benchmark::State& state) {
    Runtime rt(bench_options());
    rt.frame();
    for (auto _ : state) rt.frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// One frame of n objects, each with one every-frame component: should grow
// linearly (compare the time per object across the sizes).
void BM_FrameOfHookedObjects(benchmark::State& state) {
    Runtime rt(bench_options());
    for (int i = 0; i < state.range(0); ++i) rt.world().create_object("o" + std::to_string(i)).add_component<Counter>();
    rt.frame();
    for (auto _ : state) rt.frame();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameOfHookedObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// Scheduling one timer with n already pending: should grow as log n.
void BM_ScheduleTimer(benchmark::State& state) {
    Runtime rt(bench_options());
    Counter& c = rt.world().create_object("c").add_component<Counter>();
    for (int i = 0; i < state.range(0); ++i) rt.invoke(c, "Ping", 1000.0 + i);
    double t = 500;
    for (auto _ : state) rt.invoke(c, "Ping", t += 0.001);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ScheduleTimer)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oLogN);

// A frame with 10,000 timers pending, none due, against a frame with none pending.
void BM_FrameWithPendingTimers(benchmark::State& state) {
    Runtime rt(bench_options());
    Counter& c = rt.world().create_object("c").add_component<Counter>();
    for (int i = 0; i < state.range(0); ++i) rt.invoke(c, "Ping", 1e6 + i);
    for (auto _ : state) rt.frame();
}
BENCHMARK(BM_FrameWithPendingTimers)->Arg(0)->Arg(10000)->Unit(benchmark::kNanosecond);

std::string scene_of(int objects) {
    std::ostringstream s;
    s << R"({"name": "Bench", "objects": [)";
    for (int i = 0; i < objects; ++i) {
        if (i) s << ",";
        s << R"({"name": "o)" << i << R"(", "tag": "Objects", "position": [)" << i << R"(, 1, 0], "components": [)"
          << R"({"type": "Counter", "speed": 2.5, "other": "@o0"}], "children": [{"name": "kid"}]})";
    }
    s << "]}";
    return s.str();
}

// Parsing, checking and instantiating a scene file of n objects.
void BM_LoadScene(benchmark::State& state) {
    Runtime rt(bench_options());
    const std::string text = scene_of(int(state.range(0)));
    SceneLoader loader(rt.types(), rt.assets());
    for (auto _ : state) {
        ParsedScene parsed = loader.parse_text(text, "bench.json");
        loader.instantiate(*parsed.doc, rt.world());
        state.PauseTiming();
        rt.world().destroy_scene_objects();
        rt.world().flush_destroyed();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadScene)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
}  // namespace wrapline

BENCHMARK_MAIN();
