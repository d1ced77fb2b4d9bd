/*
 * Converts points between world and screen with one shared scale, so the two directions undo each
 * other up to rounding, and finds the camera to draw with.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/world.h"

namespace wrapline {

// Size 5 gives 1280 / 10 = 128 pixels per unit.
float Camera::pixels_per_unit() const {
    // A zero or negative size would divide by zero; keep the view finite.
    return kScreenHeight / (2.0f * std::max(size, 1e-6f));
}

Vec3 Camera::world_to_screen(Vec3 world) const {
    const Vec3 eye = object().position();
    const float ppu = pixels_per_unit();
    // The camera's position maps to the screen centre: at 128 pixels per unit, a point one unit to
    // its right lands at x = 360 + 128 = 488.
    return {kScreenWidth / 2 + (world.x - eye.x) * ppu, kScreenHeight / 2 + (world.y - eye.y) * ppu, world.z - eye.z};
}

Vec3 Camera::screen_to_world(Vec3 screen) const {
    const Vec3 eye = object().position();
    const float ppu = pixels_per_unit();
    return {eye.x + (screen.x - kScreenWidth / 2) / ppu, eye.y + (screen.y - kScreenHeight / 2) / ppu, eye.z + screen.z};
}

Camera* main_camera(const World& world) {
    Camera* found = nullptr;
    world.find_object_if([&found](const GameObject& o) {
        for (auto& c : o.components())
            if (auto* camera = dynamic_cast<Camera*>(c.get());
                camera && camera->is_active_and_enabled() && !camera->is_destroy_pending()) {
                // Returning true ends the search at this object.
                found = camera;
                return true;
            }
        return false;
    });
    return found;
}

}  // namespace wrapline
