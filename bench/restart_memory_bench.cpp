// Memory held across level restarts: a level loaded again and again must not
// keep anything per load. Reports the peak resident size after the first
// restarts and after all of them; the two should match.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "app/app_services.h"
#include "engine/runtime.h"

namespace wrapline {
namespace {

double peak_rss_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_LevelRestarts(benchmark::State& state) {
    RuntimeOptions o = app_runtime_options();
    o.real_clock = false;
    o.content_dir = WRAPLINE_SOURCE_DIR "/content";
    Runtime rt(o);
    rt.scenes().load_build_list(o.content_dir);
    const int level = 4;  // a rope level
    int restarts = 0;
    double after_warm_up = 0;
    for (auto _ : state) {
        rt.scenes().load(level);
        rt.run_seconds(0.3);
        if (++restarts == 200) after_warm_up = peak_rss_mb();
    }
    state.counters["peak_MB_after_200"] = after_warm_up;
    state.counters["peak_MB_after_all"] = peak_rss_mb();
    state.counters["log_lines"] = double(rt.log().lines().size());
}
BENCHMARK(BM_LevelRestarts)->Iterations(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wrapline
BENCHMARK_MAIN();
