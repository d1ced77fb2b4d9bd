/*
 * Builds the solver's two move lists from a probe and the limits passed in, keeping no state
 * between calls. The ordered list grows one waypoint count at a time: anchor sequences are
 * enumerated by recursion, turned into moves that end on the target, sorted by path length and
 * appended. The random list draws from one generator seeded by the caller.
 */
#include "app/solve/move_order.h"

#include <algorithm>
#include <numeric>

#include "engine/core/random.h"

namespace wrapline {

namespace {

// All sequences of `n` anchor indices with no anchor twice in a row.
void sequences(int anchors, int n, std::vector<int>& current, std::vector<std::vector<int>>& out) {
    // With `n` of 0 this records one empty sequence at once, which becomes the straight drag.
    if (int(current.size()) == n) {
        out.push_back(current);
        return;
    }
    for (int a = 0; a < anchors; ++a) {
        // Only neighbours must differ, so going back is allowed: 3 anchors give 3 * 2 = 6
        // sequences of two and 6 * 2 = 12 of three, A B A among them.
        if (!current.empty() && current.back() == a) continue;
        current.push_back(a);
        sequences(anchors, n, current, out);
        current.pop_back();
    }
}

CandidateMove move_of(const LevelProbe& probe, const std::vector<int>& via) {
    CandidateMove m;
    for (int i : via) m.waypoints.push_back(probe.anchors[size_t(i)]);
    m.waypoints.push_back(probe.target);
    return m;
}

}  // namespace

std::vector<CandidateMove> ordered_moves(const LevelProbe& probe, int max_waypoints, long limit) {
    std::vector<CandidateMove> out;
    const int anchors = int(probe.anchors.size());
    for (int n = 1; n <= max_waypoints && long(out.size()) < limit; ++n) {
        std::vector<std::vector<int>> via;
        std::vector<int> current;
        // The target is the last of the `n` waypoints, so `n - 1` anchors come before it. The
        // whole group is built before the limit cuts it, because the shortest path may be
        // enumerated last.
        sequences(anchors, n - 1, current, via);
        std::vector<CandidateMove> level;
        level.reserve(via.size());
        for (auto& v : via) level.push_back(move_of(probe, v));
        std::vector<float> lengths(level.size());
        for (size_t i = 0; i < level.size(); ++i) lengths[i] = path_length(probe.grab, level[i]);
        std::vector<size_t> order(level.size());
        std::iota(order.begin(), order.end(), 0);
        // Stable: equal lengths keep the anchors' order, so the order repeats.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return lengths[a] < lengths[b]; });
        for (size_t i : order) {
            if (long(out.size()) >= limit) break;
            out.push_back(std::move(level[i]));
        }
    }
    return out;
}

std::vector<CandidateMove> random_moves(const LevelProbe& probe, int max_waypoints, int count, uint64_t seed) {
    Random random(seed);
    std::vector<CandidateMove> out;
    for (int i = 0; i < count; ++i) {
        CandidateMove m;
        const int n = random.range(1, max_waypoints + 1);
        // The target takes the last place, so `n` of 3 draws two points and `n` of 1 none. Braces
        // evaluate left to right, which fixes x before y in the seeded draws.
        for (int k = 1; k < n; ++k) m.waypoints.push_back({random.range(-2.6f, 2.6f), random.range(-4.7f, 4.7f)});
        m.waypoints.push_back(probe.target);
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace wrapline
