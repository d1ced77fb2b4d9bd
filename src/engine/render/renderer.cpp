/*
 * Turns each shape into triangles in the shared triangles_ buffer and passes them to the back
 * end's fill_triangles, or makes no call when the shape is empty. A fill_triangles override must
 * not call these methods on the same renderer, as that would overwrite the list it is reading.
 */
#include "engine/render/renderer.h"

#include "engine/render/shape_geometry.h"

namespace wrapline {

void Renderer::fill_polygon(const std::vector<Vec2>& convex, Color color) {
    triangles_.clear();
    append_convex(triangles_, convex);
    if (!triangles_.empty()) fill_triangles(triangles_, color);
}

void Renderer::fill_circle(Vec2 centre, float radius, Color color) {
    triangles_.clear();
    append_circle(triangles_, centre, radius);
    if (!triangles_.empty()) fill_triangles(triangles_, color);
}

void Renderer::draw_polyline(const std::vector<Vec2>& points, float width, Color color) {
    triangles_.clear();
    append_polyline(triangles_, points, width);
    if (!triangles_.empty()) fill_triangles(triangles_, color);
}

}  // namespace wrapline
