#pragma once
// The moves the solver tries, in the order that makes the first win the
// simplest: fewer waypoints first, then the shorter path. And the fixed
// sample of random moves whose winning share says how forgiving a level is.

#include <cstdint>
#include <vector>

#include "app/solve/candidate_move.h"
#include "app/solve/level_probe.h"

namespace wrapline {

// Every drag from the grab through up to `max_waypoints - 1` anchors to the
// target, in order; at most `limit` of them.
std::vector<CandidateMove> ordered_moves(const LevelProbe& probe, int max_waypoints, long limit);

// `count` moves of 1 to `max_waypoints` waypoints: random points in reach,
// the last on the target (a move let go elsewhere cannot win). The same
// seed gives the same sample.
std::vector<CandidateMove> random_moves(const LevelProbe& probe, int max_waypoints, int count, uint64_t seed);

}  // namespace wrapline
