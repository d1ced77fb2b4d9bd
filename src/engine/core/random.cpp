/*
 * Maps draws from one shared engine onto ranges, so the order of calls decides later values; an
 * empty integer range draws nothing.
 */
#include "engine/core/random.h"

#include <cmath>

namespace wrapline {

int Random::range(int n) { return n <= 0 ? 0 : range(0, n); }

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(engine_);
}

float Random::value(float max) { return range(0.0f, max); }

float Random::range(float a, float b) {
    if (b < a) std::swap(a, b);
    const float t = float(closed_fraction());
    return a + (b - a) * t;
}

double Random::closed_fraction() {
    // A closed interval: draw on [0, 2^24] so both ends can come up.
    constexpr uint32_t kSteps = 1u << 24;
    // Each k up to 2^24 fits a float exactly, so range() loses nothing in its cast.
    const uint32_t k = std::uniform_int_distribution<uint32_t>(0, kSteps)(engine_);
    return double(k) / double(kSteps);
}

}  // namespace wrapline
