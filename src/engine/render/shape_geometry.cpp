/*
 * Breaks shapes into triangles, added to the end of the caller's list without clearing it.
 * append_polyline makes its joins and caps with append_circle, which takes its segment count from
 * circle_segments. triangles_cover reads such a list back to test a point.
 */
#include "engine/render/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace wrapline {

int circle_segments(float radius) {
    // About one segment per 2.5 pixels of circumference, within limits.
    int n = int(std::ceil(2 * kPi * std::max(radius, 0.0f) / 2.5f));
    // Radius 10 gives 62.8 / 2.5, rounded up to 26. Below about 3.2 the minimum of 8 holds, above
    // about 25.5 the maximum of 64.
    return std::clamp(n, 8, 64);
}

void append_convex(std::vector<Vec2>& out, const std::vector<Vec2>& convex) {
    // n corners give n - 2 triangles; fewer than three give none.
    for (size_t i = 1; i + 1 < convex.size(); ++i) {
        out.push_back(convex[0]);
        out.push_back(convex[i]);
        out.push_back(convex[i + 1]);
    }
}

void append_circle(std::vector<Vec2>& out, Vec2 centre, float radius) {
    if (!(radius > 0)) return;
    const int n = circle_segments(radius);
    Vec2 prev{centre.x + radius, centre.y};
    for (int i = 1; i <= n; ++i) {
        float a = 2 * kPi * float(i) / float(n);
        Vec2 next{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
        out.push_back(centre);
        out.push_back(prev);
        out.push_back(next);
        prev = next;
    }
}

void append_polyline(std::vector<Vec2>& out, const std::vector<Vec2>& points, float width) {
    if (points.empty() || !(width > 0)) return;
    const float half = width / 2;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 a = points[i], b = points[i + 1];
        Vec2 d = b - a;
        float len = d.length();
        // Avoids dividing by a zero length; the discs below still mark the points.
        if (len < 1e-6f) continue;
        // Perpendicular to the segment and half the width long: from (0, 0) to (10, 0) at width 4
        // it is (0, 2).
        Vec2 n{-d.y / len * half, d.x / len * half};
        out.push_back(a + n);
        out.push_back(a - n);
        out.push_back(b - n);
        out.push_back(a + n);
        out.push_back(b - n);
        out.push_back(b + n);
    }
    for (Vec2 p : points) append_circle(out, p, half);
}

bool triangles_cover(const std::vector<Vec2>& t, Vec2 p) {
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        float d1 = cross(t[i + 1] - t[i], p - t[i]);
        float d2 = cross(t[i + 2] - t[i + 1], p - t[i + 1]);
        float d3 = cross(t[i] - t[i + 2], p - t[i + 2]);
        bool has_neg = d1 < 0 || d2 < 0 || d3 < 0;
        bool has_pos = d1 > 0 || d2 > 0 || d3 > 0;
        // Zero counts as neither sign, which includes the edges, and either winding works.
        if (!(has_neg && has_pos)) return true;
    }
    return false;
}

}  // namespace wrapline
