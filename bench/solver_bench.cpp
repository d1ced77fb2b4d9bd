// Candidate moves a second per core on a typical rope level. A candidate is
// a whole move judged as the solver judges it (a fresh session, the press,
// the drag, the release, the play until the outcome is decided, the win
// check), one thread. Rows:
// - SolverCandidate: one move that goes wide of the target, so it is lost.
// - SolverSearch: a rope level the straight drag loses (level 8), its own
//   candidates in the solver's order up to and with its first win, each
//   played in turn: the mix a search really plays.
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
// Level 8: a detour round the post wins, the moves before it lose.
constexpr int kSearchLevel = 10;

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

using MovePick = std::vector<CandidateMove> (*)(MoveTrial&, const LevelProbe&);

void play_candidates(benchmark::State& state, int level, MovePick pick) {
    std::FILE* quiet = std::fopen("/dev/null", "w");
    {
        MoveTrial trial({level, {}}, bench_settings(), quiet_options(quiet));
        std::string why;
        std::optional<LevelProbe> probe = trial.probe(why);
        if (!probe) {
            state.SkipWithError(("the level does not open: " + why).c_str());
        } else {
            const std::vector<CandidateMove> moves = pick(trial, *probe);
            size_t next = 0;
            long frames = 0;
            for (auto _ : state) {
                TrialOutcome outcome = trial.play(*probe, moves[next]);
                if (!outcome.error.empty()) {
                    state.SkipWithError(("the candidate did not run: " + outcome.error).c_str());
                    break;
                }
                frames += outcome.frames_played;
                next = (next + 1) % moves.size();
            }
            if (state.iterations() > 0) state.counters["frames_per_candidate"] = double(frames) / double(state.iterations());
        }
    }
    std::fclose(quiet);
    state.SetItemsProcessed(state.iterations());
    state.counters["candidates_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

std::vector<CandidateMove> wide_move(MoveTrial&, const LevelProbe&) { return {CandidateMove{{{1.8f, 0.f}, {1.8f, 2.f}}}}; }

std::vector<CandidateMove> search_to_first_win(MoveTrial& trial, const LevelProbe& probe) {
    std::vector<CandidateMove> moves = ordered_moves(probe, bench_settings().max_waypoints, 400);
    for (size_t i = 0; i < moves.size(); ++i)
        if (trial.play(probe, moves[i]).won) {
            moves.resize(i + 1);
            break;
        }
    return moves;
}

void BM_SolverCandidate(benchmark::State& state) { play_candidates(state, kLevel, wide_move); }
BENCHMARK(BM_SolverCandidate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SolverSearch(benchmark::State& state) { play_candidates(state, kSearchLevel, search_to_first_win); }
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
