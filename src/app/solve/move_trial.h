#pragma once
// Plays one candidate move on a level as a scenario would: the move is
// written as script text, parsed by the scenario parser and acted by the
// scenario actor in a fresh scenario session (the level's own rules and
// physics, the virtual clock, nothing drawn), then checked with the
// scenario's own win check. A fresh session per move, so a solution replays
// as it was found; what makes one cheap is shared: the registry, catalogue
// and parsed level are prepared once per thread, and the stored values stay
// in memory.

#include <cstdio>
#include <string>

#include "app/scenario/scenario_runner.h"
#include "app/solve/candidate_move.h"
#include "app/solve/level_probe.h"
#include "app/solve/solve_settings.h"

namespace wrapline {

struct TrialOutcome {
    bool won = false;
    std::string error;  // the move could not be played at all
    int frames_after_release = 0;
    int frames_played = 0;  // every frame the move ran, from the level's open
    std::string script;  // the whole scenario, win check included
};

class MoveTrial {
public:
    // `options` are the runner's (content folder, data folder, ...); the
    // log is not echoed and check messages go nowhere.
    MoveTrial(const LevelRef& level, const SolveSettings& settings, const RunnerOptions& options);
    ~MoveTrial();
    MoveTrial(const MoveTrial&) = delete;
    MoveTrial& operator=(const MoveTrial&) = delete;

    // The level as loaded, before any move; empty with `why` set when it
    // does not load or has no controller the solver knows.
    std::optional<LevelProbe> probe(std::string& why);
    TrialOutcome play(const LevelProbe& probe, const CandidateMove& move);

private:
    // The runner's options with this thread's prepared content.
    const RunnerOptions& session_options();

    LevelRef level_;
    SolveSettings settings_;
    RunnerOptions options_;
    std::FILE* quiet_ = nullptr;
};

}  // namespace wrapline
