/*
 * Turns convex polygons, circles and polylines into triangle lists for fill_triangles, so a
 * backend needs no code of its own for these shapes; one that yields no points draws nothing.
 */
#include "platform/renderer.h"

#include "platform/shape_geometry.h"

namespace wrapline {

void Renderer::fill_polygon(const std::vector<Vec2>& convex, Color color) {
    std::vector<Vec2> t;
    append_convex(t, convex);
    if (!t.empty()) fill_triangles(t, color);
}

void Renderer::fill_circle(Vec2 centre, float radius, Color color) {
    std::vector<Vec2> t;
    append_circle(t, centre, radius);
    if (!t.empty()) fill_triangles(t, color);
}

void Renderer::draw_polyline(const std::vector<Vec2>& points, float width, Color color) {
    std::vector<Vec2> t;
    append_polyline(t, points, width);
    if (!t.empty()) fill_triangles(t, color);
}

}  // namespace wrapline
