#pragma once
// What the 3D and 2D physics worlds check the same way and say in the same
// words: finite numbers, a body definition's kind and shapes, the time step,
// and the message of a refused body. For the worlds' .cpp files only.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace wrapline::body_checks {

inline bool finite(float f) { return std::isfinite(f); }
inline bool finite(Vec2 v) { return finite(v.x) && finite(v.y); }
inline bool finite(Vec3 v) { return finite(v.x) && finite(v.y) && finite(v.z); }
inline bool finite(Quat q) { return finite(q.w) && finite(q.x) && finite(q.y) && finite(q.z); }

// At least one shape, each passing `check_shape(shape, i)`.
template <class Shape, class CheckShape>
std::string check_shapes(const std::vector<Shape>& shapes, CheckShape check_shape) {
    if (shapes.empty()) return "a body needs at least one shape";
    for (size_t i = 0; i < shapes.size(); ++i) {
        std::string error = check_shape(shapes[i], i);
        if (!error.empty()) return error;
    }
    return {};
}

// The kind is known and there is at least one shape, each passing
// `check_shape(shape, i)`; empty then, else the first problem.
template <class Shape, class CheckShape>
std::string check_kind_and_shapes(BodyKind kind, const std::vector<Shape>& shapes, CheckShape check_shape) {
    if (kind != BodyKind::Static && kind != BodyKind::Dynamic && kind != BodyKind::Kinematic)
        return "unknown body kind";
    return check_shapes(shapes, check_shape);
}

// The prefix of a shape's problem: "shape 2: ".
inline std::string shape_where(size_t i) { return "shape " + std::to_string(i) + ": "; }

// Why add_body refused a definition.
inline std::string refused_body(uint64_t user, const std::string& error) {
    return "add_body (user " + std::to_string(user) + "): " + error;
}

// Empty when `dt` is a usable time step, else why not.
inline std::string step_problem(float dt) {
    if (finite(dt) && dt > 0) return {};
    return "step: the time step must be a positive number (got " + std::to_string(dt) + ")";
}

inline constexpr const char* kGravityNotFinite = "set_gravity: gravity is not finite";
inline constexpr const char* kVelocityNotFinite = "set_linear_velocity: velocity is not finite";

}  // namespace wrapline::body_checks
