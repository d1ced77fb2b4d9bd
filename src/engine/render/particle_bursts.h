#pragma once
// What a particle effect looks like: each play sets off a short burst of
// sparks from where the effect's object stood, drawn for `kSeconds`. The
// drawer notes new plays every frame from the effects' play counts, so a
// burst starts in the frame its effect was played.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace wrapline {

class World;

struct Spark {
    Vec3 world;    // centre
    float size;    // world units across
    float alpha;   // 1 at the start, fading to 0
};

class ParticleBursts {
public:
    static constexpr double kSeconds = 0.6;
    static constexpr int kSparks = 12;

    struct Burst {
        ComponentId effect;
        std::string name;  // the effect's name (a sprite of that name draws its flash)
        Vec3 at;
        double start = 0;
        uint32_t seed = 0;
    };

    // Notes the plays since the last look, for effects on active objects;
    // drops the bursts that are over or whose effect is gone.
    void observe(const World& world, double now);
    const std::vector<Burst>& active() const { return bursts_; }

    // A burst's sparks at `now`: they fly out, slow down, shrink and fade.
    static std::vector<Spark> sparks(const Burst& burst, double now);
    // The flash at the burst's centre: its size (world units) and alpha.
    static Spark flash(const Burst& burst, double now);
    // The shake a hit gives the world (screen pixels) at `now`: a burst named
    // `kShakeEffect` jolts it for `kShakeSeconds`, dying away; zero otherwise.
    static constexpr const char* kShakeEffect = "flash";
    static constexpr double kShakeSeconds = 0.3;
    static Vec2 shake(const std::vector<Burst>& bursts, double now);

private:
    std::unordered_map<ComponentId, int> seen_;  // play counts by effect
    std::vector<Burst> bursts_;
    uint32_t next_seed_ = 1;
};

}  // namespace wrapline
