#pragma once
// The rope's obstacles from the colliders near it, kept from one physics
// step to the next: a collider that has neither moved nor changed keeps the
// corners worked out for it (an Euler angle and a sine and cosine per
// corner), and the buffers are reused, so a rope held still or dragged past
// the same colliders allocates nothing.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/rope/rope_obstacle.h"

namespace wrapline {

// The obstacle the rope sees for one collider: boxes as boxes, spheres and
// capsules along z as circumscribed polygons, other capsules as capsules.
RopeObstacle obstacle_of(uint64_t id, const WorldShape& shape);

class RopeObstacleCache {
public:
    // The obstacles of `shapes`, in their order. Each is identified by its
    // body's user and its place among that user's shapes (user * 16 + place,
    // 16 places). Valid until the next call.
    std::span<const RopeObstacle> update(std::span<const WorldShape> shapes);

    // Scratch for the caller's query, kept here so its room is reused.
    std::vector<WorldShape>& shapes() { return shapes_; }

private:
    struct Built {
        uint64_t id = 0;
        WorldShape shape;  // what obstacles_ at the same place was made from
    };

    uint64_t next_id(uint64_t user);

    std::vector<WorldShape> shapes_;
    std::vector<Built> built_;
    std::vector<RopeObstacle> obstacles_;
    std::vector<std::pair<uint64_t, uint32_t>> places_;  // user, shapes seen so far
};

}  // namespace wrapline
