#pragma once
// Obstacles as the rope sees them: convex polygons in the z = 0 plane.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace wrapline {

// A convex polygon, corners counter-clockwise. Round colliders become
// circumscribed polygons, so a rope wrapped on the corners stays off the curve.
struct RopeObstacle {
    uint64_t id = 0;
    std::vector<Vec2> corners;
};

// A box of half extents `half_size` turned by `angle_radians` about its centre.
RopeObstacle box_obstacle(uint64_t id, Vec2 centre, Vec2 half_size, float angle_radians);

// The regular polygon of `sides` (at least 3) whose edges touch the circle.
RopeObstacle circle_obstacle(uint64_t id, Vec2 centre, float radius, int sides = 12);

// The hull of two circumscribed caps whose centres are `half_height` either side of
// `centre` along `angle_radians`: 2 * sides_per_cap corners (sides_per_cap at least
// 2), each cap's half circle covered by sides_per_cap - 1 edges plus half of each
// flat side.
RopeObstacle capsule_obstacle(uint64_t id, Vec2 centre, float half_height, float radius,
                              float angle_radians, int sides_per_cap = 6);

// Empty when the rope can use the obstacle, else what is wrong with it.
std::string obstacle_problem(const RopeObstacle& obstacle);
// The same check without building a message.
bool obstacle_usable(const RopeObstacle& obstacle);

// True when the segment a-b passes through the obstacle's interior. Touching an
// edge or a corner, or running along an edge, does not count.
bool segment_enters(Vec2 a, Vec2 b, const RopeObstacle& obstacle);
// Where along a-b (0 to 1) the segment first passes into the interior, by the
// same measure; nothing when it never does.
std::optional<float> segment_entry(Vec2 a, Vec2 b, const RopeObstacle& obstacle);
// True when the point lies in the interior (deeper than the touch tolerance).
bool point_inside(Vec2 p, const RopeObstacle& obstacle);

// True when the segment enters none of the obstacles.
bool segment_is_clear(Vec2 a, Vec2 b, std::span<const RopeObstacle> obstacles);

}  // namespace wrapline
