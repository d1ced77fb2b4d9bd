// Candidate moves a second per core on a typical rope level. A candidate is
// a whole move judged as the solver judges it (a fresh session, the press,
// the drag, the release, the play until the outcome is decided, the win
// check), one thread. Rows:
// - SolverCandidate: one move that goes wide of the target, so it is lost.
// - SolverSearch: the level's own candidates in the solver's order, the win
//   among them, each played in turn: the mix a search really plays.
// - ScenarioCandidateRun: the same move written as a scenario and run whole
//   by the scenario runner (3 s of play, a data folder, everything read
//   again), as candidates were once played.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/scenario/scenario_runner.h"
#include "app/scenario/scenario_script.h"
#include "app/solve/move_order.h"
#include "app/solve/move_trial.h"

namespace wrapline {
namespace {

// Level 4 of the shipped build: a rope round a post.
constexpr int kLevel = 6;

constexpr const char* kCandidate =
    "open 6\n"
    "frames 6\n"
    "press Hand\n"
    "drag 1.8 0 20\n"
    "drag 1.8 2 8\n"
    "release\n"
    "frames 146\n";

RunnerOptions quiet_options(std::FILE* quiet) {
    RunnerOptions options;
    options.content_dir = WRAPLINE_SOURCE_DIR "/content";
    options.echo_log = false;
    options.out = quiet;
    return options;
}

SolveSettings bench_settings() {
    SolveSettings s;
    s.threads = 1;
    return s;
}

void play_candidates(benchmark::State& state, const std::vector<CandidateMove>& (*pick)(const LevelProbe&)) {
    std::FILE* quiet = std::fopen("/dev/null", "w");
    {
        MoveTrial trial({kLevel, {}}, bench_settings(), quiet_options(quiet));
        std::string why;
        std::optional<LevelProbe> probe = trial.probe(why);
        if (!probe) {
            state.SkipWithError(("the level does not open: " + why).c_str());
        } else {
            const std::vector<CandidateMove>& moves = pick(*probe);
            size_t next = 0;
            for (auto _ : state) {
                TrialOutcome outcome = trial.play(*probe, moves[next]);
                if (!outcome.error.empty()) {
                    state.SkipWithError(("the candidate did not run: " + outcome.error).c_str());
                    break;
                }
                next = (next + 1) % moves.size();
            }
        }
    }
    std::fclose(quiet);
    state.SetItemsProcessed(state.iterations());
    state.counters["candidates_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

const std::vector<CandidateMove>& wide_move(const LevelProbe&) {
    static const std::vector<CandidateMove> moves{CandidateMove{{{1.8f, 0.f}, {1.8f, 2.f}}}};
    return moves;
}

const std::vector<CandidateMove>& ordered_candidates(const LevelProbe& probe) {
    static const std::vector<CandidateMove> moves = ordered_moves(probe, bench_settings().max_waypoints, 400);
    return moves;
}

void BM_SolverCandidate(benchmark::State& state) { play_candidates(state, wide_move); }
BENCHMARK(BM_SolverCandidate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SolverSearch(benchmark::State& state) { play_candidates(state, ordered_candidates); }
BENCHMARK(BM_SolverSearch)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScenarioCandidateRun(benchmark::State& state) {
    ScenarioParseResult parsed = parse_scenario_text(kCandidate, "candidate.scn");
    if (!parsed.ok()) {
        state.SkipWithError("the candidate does not parse");
        return;
    }
    std::FILE* quiet = std::fopen("/dev/null", "w");
    const RunnerOptions options = quiet_options(quiet);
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
BENCHMARK(BM_ScenarioCandidateRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace wrapline

BENCHMARK_MAIN();
