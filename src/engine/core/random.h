#pragma once
// The one seeded random generator, with the ranges the game uses.

#include <cstdint>
#include <random>

namespace wrapline {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t seed) { engine_.seed(seed); }
    // Uniform integer in [0, n); 0 when n <= 0.
    int range(int n);
    // Uniform integer in [lo, hi).
    int range(int lo, int hi);
    // Uniform float in [0, max], both ends included.
    float value(float max = 1.0f);
    // Uniform float in [a, b], both ends included.
    float range(float a, float b);
    // The step range() scales, in [0, 1] with both ends: k / 2^24 for a
    // uniform k. One draw, as range() takes.
    double closed_fraction();

private:
    std::mt19937_64 engine_;
};

}  // namespace wrapline
