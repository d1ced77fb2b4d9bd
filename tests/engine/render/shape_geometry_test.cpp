// Triangle lists for circles and thick polylines, and the letterbox fit.
#include "engine/render/shape_geometry.h"

#include <gtest/gtest.h>

#include "engine/ui/letterbox.h"

namespace wrapline {
namespace {

TEST(ShapeGeometry, PolylineCoversWithinHalfWidthOnly) {
    std::vector<Vec2> t;
    append_polyline(t, {{0, 0}, {100, 0}, {100, 100}}, 20);
    struct Case {
        Vec2 p;
        bool covered;
    } cases[] = {
        {{50, 0}, true},     {{50, 9}, true},     {{50, 11}, false},  // along the first segment
        {{100, 50}, true},   {{109, 50}, true},   {{111, 50}, false},  // along the second
        {{-9, 0}, true},     {{-11, 0}, false},                        // round cap at the start
        {{107, -7}, true},   {{110, -10}, false},                      // round join outside the corner
        {{50, 50}, false},                                             // inside the bend
    };
    for (const Case& c : cases) EXPECT_EQ(triangles_cover(t, c.p), c.covered) << c.p.x << "," << c.p.y;
}

TEST(ShapeGeometry, DegeneratePolylines) {
    std::vector<Vec2> t;
    append_polyline(t, {}, 10);
    EXPECT_TRUE(t.empty());
    append_polyline(t, {{5, 5}}, 0);
    EXPECT_TRUE(t.empty());
    append_polyline(t, {{5, 5}}, 10);  // one point: a dot
    EXPECT_TRUE(triangles_cover(t, {9, 5}));
    EXPECT_FALSE(triangles_cover(t, {11, 5}));
    t.clear();
    append_polyline(t, {{5, 5}, {5, 5}, {25, 5}}, 4);  // a repeated point adds no broken quad
    EXPECT_TRUE(triangles_cover(t, {15, 6.5f}));
    EXPECT_EQ(t.size() % 3, 0u);
}

TEST(ShapeGeometry, CircleIsRoundAtAnySize) {
    for (float r : {2.0f, 30.0f, 400.0f}) {
        std::vector<Vec2> t;
        append_circle(t, {0, 0}, r);
        EXPECT_TRUE(triangles_cover(t, {r * 0.97f, 0}));
        EXPECT_TRUE(triangles_cover(t, {0, -r * 0.97f}));
        EXPECT_TRUE(triangles_cover(t, {r * 0.68f, r * 0.68f})) << r;  // 0.96 r on the diagonal
        EXPECT_FALSE(triangles_cover(t, {r * 0.72f, r * 0.72f})) << r;
    }
}

TEST(Letterbox, FitsThePortraitScreenWithBars) {
    struct Case {
        float w, h, scale, left, top;
    } cases[] = {
        {720, 1280, 1, 0, 0},
        {360, 640, 0.5f, 0, 0},
        {1000, 1280, 1, 140, 0},     // wide: bars left and right
        {720, 1600, 1, 0, 160},      // tall: bars top and bottom
        {800, 800, 0.625f, 175, 0},
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.left, c.left) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.top, c.top) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, MapsBothWaysWithYUp) {
    Letterbox box = Letterbox::fit(800, 800);
    Vec2 out = box.to_output({0, 0});  // the logical bottom-left corner
    EXPECT_FLOAT_EQ(out.x, 175);
    EXPECT_FLOAT_EQ(out.y, 800);
    Vec2 back = box.to_logical({400, 400});
    EXPECT_FLOAT_EQ(back.x, 360);
    EXPECT_FLOAT_EQ(back.y, 640);
    EXPECT_TRUE(box.on_screen({400, 10}));
    EXPECT_FALSE(box.on_screen({100, 400}));  // on the left bar
    EXPECT_FALSE(box.on_screen({700, 400}));  // on the right bar
}

}  // namespace
}  // namespace wrapline
