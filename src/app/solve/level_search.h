#pragma once
// Solves one level: the candidate moves in order on one fresh runtime per
// move, one worker thread per core, until the first win (the simplest, since
// every earlier move was played and lost) or the budget; then the fixed
// random sample for the share of moves that win.

#include <functional>
#include <string>

#include "app/scenario/scenario_runner.h"
#include "app/solve/candidate_move.h"
#include "app/solve/level_probe.h"
#include "app/solve/solve_settings.h"

namespace wrapline {

struct LevelSolution {
    LevelRef level;
    std::string error;  // the level could not be searched at all
    LevelKind kind = LevelKind::Rope;
    bool solved = false;
    CandidateMove move;  // the simplest win found
    float path_length = 0;
    std::string script;  // the win as a scenario
    long candidates = 0;  // in order up to the win, or all played when none won
    long moves_in_reach = 0;  // the candidates the settings allow
    bool out_of_budget = false;  // stopped by the candidate or time budget
    bool straight_wins = false;
    int random_wins = 0;
    int random_played = 0;
    double seconds = 0;
    double random_share() const { return random_played ? double(random_wins) / random_played : 0; }
};

struct SearchProgress {
    long tried = 0;
    long total = 0;
    double seconds = 0;
    bool sampling = false;  // playing the random sample
};

// `progress` is called now and then from the calling thread.
LevelSolution solve_level(const LevelRef& level, const SolveSettings& settings, const RunnerOptions& options,
                          const std::function<void(const SearchProgress&)>& progress = {});

}  // namespace wrapline
