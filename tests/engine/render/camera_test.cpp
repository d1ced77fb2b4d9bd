/*
 * Checks the mapping between world units and pixels of a 720 by 1280 screen in both directions,
 * and which camera counts as the main one. Half the screen's height spans the camera's size in
 * units, y runs up, and screen z is the distance in front of the camera. Known points fix the
 * scale and origin; the round trips then cover other positions.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::test_options;

// The camera belongs to the runtime's world, so the reference is good only while that runtime
// lives.
Camera& make_camera(Runtime& rt, Vec3 position, float size, const char* name = "Main Camera") {
    GameObject& o = rt.world().create_object(name);
    o.set_position(position);
    Camera& c = o.add_component<Camera>();
    c.size = size;
    return c;
}

void expect_near(Vec3 got, Vec3 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// World and screen name the same point, so each case is checked in both directions.
struct KnownPoint {
    Vec3 camera;
    float size;
    Vec3 world;
    Vec3 screen;
};

// Pixels per unit are 1280 / (2 * size): size 5 gives 128, so x = -2.8125 is 360 px left of the
// centre. Size 2.5 gives 256, so (1, -1) lands at (360 + 256, 640 - 256).
TEST(Camera, KnownPointsMapToKnownPixels) {
    const KnownPoint cases[] = {
        {{0, 0, -10}, 5, {0, 5, 0}, {360, 1280, 10}},      // top edge, centre column
        {{0, 0, -10}, 5, {0, 0, 0}, {360, 640, 10}},       // centre
        {{0, 0, -10}, 5, {-2.8125f, -5, 0}, {0, 0, 10}},  // bottom-left corner (720 px = 5.625 units)
        {{1, 2, -10}, 10, {1, 2, 5}, {360, 640, 15}},      // the camera's own position moves the view
        {{0, 0, 0}, 2.5f, {1, -1, -3}, {616, 384, -3}},    // 256 px per unit; behind the camera
    };
    for (const KnownPoint& k : cases) {
        Runtime rt(test_options());
        Camera& cam = make_camera(rt, k.camera, k.size);
        expect_near(cam.world_to_screen(k.world), k.screen);
        expect_near(cam.screen_to_world(k.screen), k.world);
    }
}

TEST(Camera, ConversionsRoundTrip) {
    Runtime rt(test_options());
    Camera& cam = make_camera(rt, {3, -4, -10}, 7.5f);
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-12.5f, 40, 3}, Vec3{0.001f, -0.002f, -10}, Vec3{100, 100, 100}}) {
        expect_near(cam.screen_to_world(cam.world_to_screen(p)), p);
        // The tolerance is wider here because the result is in pixels, where rounding in world
        // units is multiplied by the scale.
        expect_near(cam.world_to_screen(cam.screen_to_world(p)), p, 1e-2f);
    }
    cam.size = 0;  // degenerate, but finite
    Vec3 s = cam.world_to_screen({1, 1, 0});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST(Camera, MainCameraIsTheFirstActiveEnabledOne) {
    Runtime rt(test_options());
    EXPECT_EQ(main_camera(rt.world()), nullptr);
    Camera& off = make_camera(rt, {}, 5, "Off");
    Camera& disabled = make_camera(rt, {}, 5, "Disabled");
    Camera& first = make_camera(rt, {}, 5, "First");
    make_camera(rt, {}, 5, "Second");
    off.object().set_active(false);
    disabled.set_enabled(false);
    EXPECT_EQ(main_camera(rt.world()), &first);
    // Off was made before First, so it takes over as soon as it is active again; the choice is not
    // kept from the earlier call.
    off.object().set_active(true);
    EXPECT_EQ(main_camera(rt.world()), &off);
}

}  // namespace
}  // namespace wrapline
