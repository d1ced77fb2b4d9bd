#include "engine/render/particle_bursts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/particle_effect.h"

namespace wrapline {

namespace {

// A fixed scatter per spark, so a burst looks the same on every run (the
// game's own random generator is never touched by drawing).
float scatter(uint32_t seed, int i, int salt) {
    uint32_t h = seed * 2654435761u ^ uint32_t(i) * 40503u ^ uint32_t(salt) * 2246822519u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return float(h % 10000) / 10000.0f;
}

}  // namespace

void ParticleBursts::observe(const World& world, double now) {
    std::unordered_map<ComponentId, int> seen;
    for (GameObject* o : world.all_objects()) {
        for (ParticleEffect* e : o->get_components<ParticleEffect>()) {
            const ComponentId key = e->id();
            auto it = seen_.find(key);
            const int before = it == seen_.end() ? 0 : it->second;
            seen[key] = e->play_count();
            if (e->play_count() > before && e->is_active_and_enabled()) {
                const GameObject* at = e->playAt ? e->playAt.get() : o;
                bursts_.push_back({e->id(), e->effect, at->position(), now, next_seed_++});
            }
        }
    }
    seen_.swap(seen);
    std::erase_if(bursts_, [&](const Burst& b) {
        return now - b.start >= kSeconds || !world.component(b.effect);
    });
}

std::vector<Spark> ParticleBursts::sparks(const Burst& b, double now) {
    std::vector<Spark> out;
    const float t = float(now - b.start), T = float(kSeconds);
    if (t < 0 || t >= T) return out;
    for (int i = 0; i < kSparks; ++i) {
        // Each spark has a 30 degree slot and strays at most 9 degrees from i * 30, so neighbours
        // never cross.
        float angle = 2 * kPi * (float(i) + scatter(b.seed, i, 1) * 0.6f - 0.3f) / float(kSparks);
        float speed = 2.2f + 1.6f * scatter(b.seed, i, 2);   // world units a second at the start
        // At t = T this comes to speed * T / 2: a spark starting at 3 units a second ends 0.9
        // units out.
        float travelled = speed * (t - t * t / (2 * T));      // slowing to rest at the end
        Vec3 p = b.at + Vec3{std::cos(angle) * travelled, std::sin(angle) * travelled, 0};
        out.push_back({p, 0.32f * (1 - 0.6f * t / T), 1 - t / T});
    }
    return out;
}

// Bold and brief: it pops out at once, holds nearly whole, then fades, so a
// hit reads at a glance on any background.
Spark ParticleBursts::flash(const Burst& b, double now) {
    const float t = float(now - b.start), T = float(kSeconds) * 0.6f;
    if (t < 0 || t >= T) return {b.at, 0, 0};
    const float u = t / T;
    return {b.at, 1.1f + 0.9f * std::sqrt(u), 1 - u * u * u};
}

Vec2 ParticleBursts::shake(const std::vector<Burst>& bursts, double now) {
    Vec2 out;
    for (const Burst& b : bursts) {
        const float t = float(now - b.start), T = float(kShakeSeconds);
        if (b.name != kShakeEffect || t < 0 || t >= T) continue;
        const float fade = 1 - t / T, amplitude = 14 * fade * fade;
        out = out + Vec2{amplitude * std::sin(t * 70), amplitude * 0.6f * std::cos(t * 53)};
    }
    return out;
}

}  // namespace wrapline
