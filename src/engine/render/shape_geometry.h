#pragma once
// Shapes as triangle lists (three points per triangle), for back ends that
// draw only triangles.

#include <vector>

#include "engine/core/math.h"

namespace wrapline {

// Segments a circle of this radius (in pixels) needs to look round.
int circle_segments(float radius);
// A fan over a convex polygon.
void append_convex(std::vector<Vec2>& out, const std::vector<Vec2>& convex);
void append_circle(std::vector<Vec2>& out, Vec2 centre, float radius);
// A thick line through the points: one quad per segment and a disc at every
// point, which gives round joins and caps. One point gives a dot.
void append_polyline(std::vector<Vec2>& out, const std::vector<Vec2>& points, float width);

// Whether a point lies inside any triangle of the list (edges included).
bool triangles_cover(const std::vector<Vec2>& triangles, Vec2 point);

}  // namespace wrapline
