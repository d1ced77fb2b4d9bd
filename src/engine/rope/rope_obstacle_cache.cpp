/*
 * Turns physics colliders into rope obstacles and rebuilds only those whose id or source fields
 * changed. Each update walks the shapes in order, derives an id for each and compares it with the
 * entry kept at the same index. Matching is by position, so a collider whose index shifts meets
 * another's entry and is normally rebuilt even if it stood still.
 */
#include "engine/rope/rope_obstacle_cache.h"

#include <algorithm>
#include <bit>

namespace wrapline {

namespace {

// Bit for bit, so a kept obstacle is exactly the one a rebuild would make
// (0 and -0 give corners of different signs; NaN is never kept).
bool same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) && a == a; }
bool same(Vec3 a, Vec3 b) { return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z); }
bool same(Quat a, Quat b) { return same(a.w, b.w) && same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z); }

// Only the fields an obstacle is made from.
bool same_source(const WorldShape& a, const WorldShape& b) {
    if (a.kind != b.kind || !same(a.center, b.center) || !same(a.rotation, b.rotation)) return false;
    switch (a.kind) {
        case ShapeKind::Box: return same(a.half_extents, b.half_extents);
        case ShapeKind::Sphere: return same(a.radius, b.radius);
        case ShapeKind::Capsule: return same(a.radius, b.radius) && same(a.height, b.height) && a.axis == b.axis;
    }
    // A kind not listed above never matches, so it is rebuilt on each update.
    return false;
}

}  // namespace

RopeObstacle obstacle_of(uint64_t id, const WorldShape& s) {
    const Vec2 c = s.center.xy();
    switch (s.kind) {
        case ShapeKind::Box:
            return box_obstacle(id, c, {s.half_extents.x, s.half_extents.y}, s.rotation.to_euler().z * kDeg2Rad);
        case ShapeKind::Sphere: return circle_obstacle(id, c, s.radius);
        case ShapeKind::Capsule:
            if (s.axis == 2) return circle_obstacle(id, c, s.radius);
            // The height includes both caps: height 2 and radius 0.5 put the cap centres 0.5
            // either side.
            return capsule_obstacle(id, c, std::max(0.0f, s.height * 0.5f - s.radius), s.radius,
                                    s.rotation.to_euler().z * kDeg2Rad + (s.axis == 1 ? kPi * 0.5f : 0.0f));
    }
    return RopeObstacle{id, {}};
}

uint64_t RopeObstacleCache::next_id(uint64_t user) {
    auto it = std::find_if(places_.begin(), places_.end(), [user](const auto& p) { return p.first == user; });
    if (it == places_.end()) {
        places_.emplace_back(user, 0);
        it = places_.end() - 1;
    }
    // The mask keeps the place out of the next user's ids: user 3 gets 48 to 63.
    return user * 16 + (it->second++ & 15);
}

std::span<const RopeObstacle> RopeObstacleCache::update(std::span<const WorldShape> shapes) {
    places_.clear();
    size_t n = 0;
    for (const WorldShape& s : shapes) {
        const uint64_t id = next_id(s.user);
        // built_ and obstacles_ grow together, so one index serves both.
        if (n == built_.size()) {
            built_.push_back({id, s});
            obstacles_.push_back(obstacle_of(id, s));
        } else if (built_[n].id != id || !same_source(built_[n].shape, s)) {
            built_[n] = {id, s};
            obstacles_[n] = obstacle_of(id, s);
        }
        ++n;
    }
    // Entries past n stay outside the span, for later calls to compare with or overwrite.
    return {obstacles_.data(), n};
}

}  // namespace wrapline
