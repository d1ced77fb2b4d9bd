#pragma once
// A polyline through world points, drawn `width` wide in a material's colour.

#include <vector>

#include "engine/core/type_registry.h"

namespace wrapline {

class LineRenderer : public Component {
public:
    static constexpr const char* kTypeName = "LineRenderer";

    Material material;
    bool visible = true;

    static void reflect(TypeBuilder<LineRenderer>& t) {
        t.field("points", &LineRenderer::points_)
            .field("width", &LineRenderer::width_)
            .field("material", &LineRenderer::material)
            .field("visible", &LineRenderer::visible);
    }

    int point_count() const { return int(points_.size()); }
    // Grows with points at the origin, or drops points from the end.
    void set_point_count(int count);
    // An index out of range is logged and ignored (reads give the origin).
    void set_position(int index, Vec3 point);
    Vec3 get_position(int index) const;
    const std::vector<Vec3>& positions() const { return points_; }
    void set_positions(std::vector<Vec3> points) { points_ = std::move(points); }
    float start_width() const { return width_; }
    void set_start_width(float width) { width_ = width; }

private:
    void log_bad_index(const char* what, int index) const;

    std::vector<Vec3> points_;
    float width_ = 0.1f;
};

}  // namespace wrapline
