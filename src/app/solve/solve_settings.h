#pragma once
// What a solver run may spend and how it searches: the longest drag path,
// the budget per level, the random sample and the threads.

#include <cstdint>

namespace wrapline {

struct SolveSettings {
    int max_waypoints = 4;       // K: points the drag passes through, the release point included
    long max_candidates = 20000;  // moves tried per level before giving up
    double max_seconds = 60;     // wall-clock seconds per level before giving up
    int random_sample = 100;     // random moves played for the share that wins
    uint64_t seed = 1;           // of the random sample, so the share repeats
    int threads = 0;             // 0: one per core this process may run on
    double settle_seconds = 8;   // play after the release before a move counts as not won
};

// The cores this process may run on (its affinity), at least 1.
int usable_cores();

}  // namespace wrapline
