#pragma once
// The orthographic camera. It looks along +z from its position; `size` is
// half the view height in world units. Its rotation is not used: the game's
// cameras never turn. Screen space is the logical screen, 720 x 1280 pixels,
// origin bottom left, y up; a screen point's z is its depth from the camera.

#include "engine/core/type_registry.h"

namespace wrapline {

class World;

constexpr float kScreenWidth = 720;
constexpr float kScreenHeight = 1280;

class Camera : public Component {
public:
    static constexpr const char* kTypeName = "Camera";

    float size = 5;
    Color background{0.1f, 0.1f, 0.12f, 1};

    static void reflect(TypeBuilder<Camera>& t) { t.field("size", &Camera::size).field("background", &Camera::background); }

    // Screen pixels per world unit at the current size.
    float pixels_per_unit() const;
    // (pixel x, pixel y, world z − camera z).
    Vec3 world_to_screen(Vec3 world) const;
    // The world point at screen (x, y) and depth z.
    Vec3 screen_to_world(Vec3 screen) const;
};

// The first active and enabled camera, in creation order; null when none.
Camera* main_camera(const World& world);

}  // namespace wrapline
