/*
 * Keeps a line's points behind checked access: bad counts and indices are logged with the object's
 * path, and the call then goes on with a harmless result.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/context.h"

namespace wrapline {

void LineRenderer::set_point_count(int count) {
    if (count < 0) {
        context().log().error("LineRenderer on '" + object().path() + "': point count " + std::to_string(count) +
                              " is negative; using 0");
        count = 0;
    }
    // Growing keeps the existing points and appends default ones; shrinking drops points from the
    // end.
    points_.resize(size_t(count));
}

void LineRenderer::set_position(int index, Vec3 point) {
    // Negative values must be caught before the cast to size_t, which would turn them into huge
    // indices.
    if (index < 0 || index >= point_count()) return log_bad_index("set_position", index);
    points_[size_t(index)] = point;
}

Vec3 LineRenderer::get_position(int index) const {
    if (index < 0 || index >= point_count()) {
        log_bad_index("get_position", index);
        return {};
    }
    return points_[size_t(index)];
}

void LineRenderer::log_bad_index(const char* what, int index) const {
    context().log().error("LineRenderer on '" + object().path() + "': " + what + " index " + std::to_string(index) +
                          " out of bounds (" + std::to_string(point_count()) + " points)");
}

}  // namespace wrapline
