// Candidate moves a second per core, as the solver plays them on a typical
// rope level: a fresh scenario session, a press on the hand, a drag, a
// release, and 3 s of play at 60 frames a second in all.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/scenario/scenario_runner.h"
#include "app/scenario/scenario_script.h"

namespace wrapline {
namespace {

// Level 4 of the shipped build: a rope round a post; the drag goes wide of
// the target, so the candidate plays its whole 180 frames.
constexpr const char* kCandidate =
    "open 6\n"
    "frames 6\n"
    "press Hand\n"
    "drag 1.8 0 20\n"
    "drag 1.8 2 8\n"
    "release\n"
    "frames 146\n";

void BM_SolverCandidate(benchmark::State& state) {
    ScenarioParseResult parsed = parse_scenario_text(kCandidate, "candidate.scn");
    if (!parsed.ok()) {
        state.SkipWithError("the candidate does not parse");
        return;
    }
    std::FILE* quiet = std::fopen("/dev/null", "w");
    RunnerOptions options;
    options.content_dir = WRAPLINE_SOURCE_DIR "/content";
    options.echo_log = false;
    options.out = quiet;
    for (auto _ : state) {
        ScenarioOutcome outcome = run_scenario(*parsed.scenario, options);
        if (outcome.bad_input) {
            state.SkipWithError("the candidate did not run");
            break;
        }
    }
    std::fclose(quiet);
    state.SetItemsProcessed(state.iterations());
    state.counters["candidates_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverCandidate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace wrapline

BENCHMARK_MAIN();
