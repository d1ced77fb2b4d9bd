#include "engine/rope/rope_obstacle.h"

#include <algorithm>
#include <cmath>

namespace wrapline {

namespace {

// A segment must reach this far inside every edge to count as entering: a rope
// lying on an edge, give or take rounding, stays clear.
constexpr float kTouchTolerance = 1e-4f;
// Shorter edges mean two corners on top of each other.
constexpr float kMinEdge = 1e-6f;
// |sin| of a turn below which three corners count as collinear.
constexpr float kSineTolerance = 1e-5f;
// A squared edge length above which the edge is surely longer than kMinEdge,
// so the checks below may read signs before taking the root.
constexpr float kSurelyLongSquared = 4 * kMinEdge * kMinEdge;

Vec2 rotated(Vec2 v, float c, float s) { return {v.x * c - v.y * s, v.x * s + v.y * c}; }

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Corners of the circumscribed polygon with `sides` edges; edge normals lie at
// `phase` + k * (2 pi / sides).
void add_circumscribed(std::vector<Vec2>& out, Vec2 centre, float radius, int sides,
                       float phase) {
    float step = 2.0f * kPi / static_cast<float>(sides);
    float outer = radius / std::cos(step * 0.5f);
    for (int i = 0; i < sides; ++i) {
        float a = phase + step * (static_cast<float>(i) + 0.5f);
        out.push_back(centre + Vec2{std::cos(a), std::sin(a)} * outer);
    }
}

const char* problem_of(const RopeObstacle& obstacle) {
    const auto& c = obstacle.corners;
    size_t n = c.size();
    if (n < 3) return "needs at least 3 corners";
    for (Vec2 p : c)
        if (!finite(p)) return "has a corner that is not a finite position";
    double twice_area = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = c[i], b = c[(i + 1) % n], d = c[(i + 2) % n];
        Vec2 e0 = b - a, e1 = d - b;
        // The roots only where they can decide: a long edge is never too
        // short, and a turn that is not clockwise is never too clockwise.
        if (dot(e0, e0) <= kSurelyLongSquared && e0.length() < kMinEdge) return "has two corners on top of each other";
        const float turn = cross(e0, e1);
        if (turn < 0 && turn < -kSineTolerance * e0.length() * e1.length())
            return "is not a convex counter-clockwise polygon";
        twice_area += static_cast<double>(cross(a, b));
    }
    if (twice_area <= 0) return "is not a convex counter-clockwise polygon";
    return nullptr;
}

}  // namespace

RopeObstacle box_obstacle(uint64_t id, Vec2 centre, Vec2 half_size, float angle_radians) {
    float hx = std::fabs(half_size.x), hy = std::fabs(half_size.y);
    float c = std::cos(angle_radians), s = std::sin(angle_radians);
    RopeObstacle out{id, {}};
    for (Vec2 local : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}})
        out.corners.push_back(centre + rotated(local, c, s));
    return out;
}

RopeObstacle circle_obstacle(uint64_t id, Vec2 centre, float radius, int sides) {
    RopeObstacle out{id, {}};
    add_circumscribed(out.corners, centre, std::fabs(radius), std::max(sides, 3), 0.0f);
    return out;
}

RopeObstacle capsule_obstacle(uint64_t id, Vec2 centre, float half_height, float radius,
                              float angle_radians, int sides_per_cap) {
    // Both cap circles are 2 * sides_per_cap-gons with an edge normal across the
    // axis; the hull takes the half of each that faces away from the other cap, and
    // the two edges across the axis join into the flat sides.
    int s = std::max(sides_per_cap, 2);
    float step = kPi / static_cast<float>(s);
    float outer = std::fabs(radius) / std::cos(step * 0.5f);
    Vec2 offset = Vec2{std::cos(angle_radians), std::sin(angle_radians)} * std::fabs(half_height);
    RopeObstacle out{id, {}};
    for (int k = 0; k < 2 * s; ++k) {
        float a = angle_radians + kPi * 0.5f + step * (static_cast<float>(k) + 0.5f);
        Vec2 cap = k < s ? centre - offset : centre + offset;
        out.corners.push_back(cap + Vec2{std::cos(a), std::sin(a)} * outer);
    }
    return out;
}

std::string obstacle_problem(const RopeObstacle& obstacle) {
    const char* problem = problem_of(obstacle);
    if (!problem) return {};
    return "rope obstacle " + std::to_string(obstacle.id) + " " + problem;
}

bool obstacle_usable(const RopeObstacle& obstacle) { return problem_of(obstacle) == nullptr; }

bool segment_enters(Vec2 a, Vec2 b, const RopeObstacle& obstacle) {
    return segment_entry(a, b, obstacle).has_value();
}

std::optional<float> segment_entry(Vec2 a, Vec2 b, const RopeObstacle& obstacle) {
    const auto& c = obstacle.corners;
    size_t n = c.size();
    if (n < 3) return std::nullopt;
    // Clip the segment to the part lying deeper than the tolerance inside every edge.
    float t0 = 0, t1 = 1;
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = c[i + 1 == n ? 0 : i + 1] - c[i];
        const float squared = dot(e, e);
        const float ca = cross(e, a - c[i]), cb = cross(e, b - c[i]);
        // Both ends on the outer side of a long edge: out, with no root taken.
        if (ca <= 0 && cb <= 0 && squared > kSurelyLongSquared) return std::nullopt;
        float len = std::sqrt(squared);
        if (len < kMinEdge) continue;
        float da = ca / len - kTouchTolerance;
        float db = cb / len - kTouchTolerance;
        if (da <= 0 && db <= 0) return std::nullopt;
        if (da > 0 && db > 0) continue;
        float t = da / (da - db);
        if (da <= 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1) return std::nullopt;
    }
    return t0;
}

// segment_entry(p, p, obstacle) without the clipping a point has no need of.
bool point_inside(Vec2 p, const RopeObstacle& obstacle) {
    const auto& c = obstacle.corners;
    size_t n = c.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = c[i + 1 == n ? 0 : i + 1] - c[i];
        const float squared = dot(e, e);
        const float ca = cross(e, p - c[i]);
        if (ca <= 0 && squared > kSurelyLongSquared) return false;
        float len = std::sqrt(squared);
        if (len < kMinEdge) continue;
        if (ca / len - kTouchTolerance <= 0) return false;
    }
    return true;
}

bool segment_is_clear(Vec2 a, Vec2 b, std::span<const RopeObstacle> obstacles) {
    for (const RopeObstacle& obstacle : obstacles)
        if (segment_enters(a, b, obstacle)) return false;
    return true;
}

}  // namespace wrapline
