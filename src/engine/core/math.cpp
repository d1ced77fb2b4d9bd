/*
 * Builds rotations from an axis, Euler angles or a view direction, then composes, applies, blends
 * and reads them back in degrees. These are plain functions of their arguments with no shared
 * state. The formulas expect unit quaternions, and products are not renormalised, so rounding
 * error builds up over long chains.
 */
#include "engine/core/math.h"

#include <algorithm>

namespace wrapline {

// The half angle is what makes q v q^-1 turn by the full angle. The axis must be non-zero for the
// result to have unit length.
Quat Quat::axis_angle(Vec3 axis, float degrees) {
    Vec3 n = normalized(axis);
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {std::cos(half), n.x * s, n.y * s, n.z * s};
}

Quat Quat::euler(Vec3 d) {
    return axis_angle({0, 1, 0}, d.y) * axis_angle({1, 0, 0}, d.x) * axis_angle({0, 0, 1}, d.z);
}

// Hamilton product: a * b applies b first, then a, which is why euler() lists y, x, z to turn
// about z first.
Quat operator*(Quat a, Quat b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

// Equals q v q^-1 for a unit q, without two full products. For 90 degrees about y and v = (0, 0,
// 1), t is (1.414, 0, 0) and the result (1, 0, 0).
Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

static float wrap_degrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, outside the promised range.
    if (a >= 360.0f - 1e-4f) a = 0;
    return a;
}

Vec3 Quat::to_euler() const {
    // Inverse of y * x * z: read x from the rotated z axis, then y and z.
    float sinx = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin gives NaN.
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    float ex, ey, ez;
    // Near x = ±90, y and z turn about the same line, so z is set to 0 and y takes both: euler
    // (90, 50, 20) reads back as (90, 30, 0).
    if (std::fabs(sinx) > 0.99999f) {
        ex = std::copysign(90.0f, sinx);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinx) * kRad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    return {wrap_degrees(ex), wrap_degrees(ey), wrap_degrees(ez)};
}

Quat Quat::look_rotation(Vec3 forward, Vec3 up) {
    Vec3 f = normalized(forward);
    if (f.length() < 1e-6f) return identity();
    Vec3 r = normalized(cross(up, f));
    // Up and forward are parallel, so their cross product vanished; the x axis stands in for up.
    if (r.length() < 1e-6f) r = normalized(cross(Vec3{1, 0, 0}, f));
    Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch solves first for a component that is large enough to divide by. A half turn
    // about y has trace -1, which would make s zero here; the m11 branch gets s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {0.25f * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {(m21 - m12) / s, 0.25f * s, (m01 + m10) / s, (m02 + m20) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m02 - m20) / s, (m01 + m10) / s, 0.25f * s, (m12 + m21) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25f * s};
    }
    return q;
}

Quat nlerp(Quat a, Quat b, float t) {
    float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    // b and -b are the same rotation; flipping the sign takes the shorter arc.
    float sign = d < 0 ? -1.0f : 1.0f;
    Quat q{a.w + (b.w * sign - a.w) * t, a.x + (b.x * sign - a.x) * t,
           a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t};
    float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (len < 1e-12f) return Quat::identity();
    return {q.w / len, q.x / len, q.y / len, q.z / len};
}

float angle_between(Quat a, Quat b) {
    // atan2 of the relative rotation stays precise for small angles, where acos does not.
    Quat r = a.inverse() * b;
    float v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // The absolute value folds the result into [0, 180]: a relative turn of 270 degrees reads as
    // 90.
    return 2.0f * std::atan2(v, std::fabs(r.w)) * kRad2Deg;
}

}  // namespace wrapline
