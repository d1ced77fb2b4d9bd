/*
 * Checks a line's point list through its public calls: resizing, setting and reading points, and
 * the start width. Bad indices and counts must leave a log line naming the problem, and the line
 * must stay usable.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::test_options;

// True if some line logged so far contains the part.
bool logged(Runtime& rt, const std::string& part) {
    for (auto& l : rt.log().lines())
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

TEST(LineRenderer, PointApi) {
    Runtime rt(test_options());
    LineRenderer& line = rt.world().create_object("Rope").add_component<LineRenderer>();
    EXPECT_EQ(line.point_count(), 0);
    line.set_point_count(3);
    ASSERT_EQ(line.point_count(), 3);
    EXPECT_EQ(line.get_position(2), (Vec3{}));  // new points start at the origin
    line.set_position(0, {1, 2, 3});
    line.set_position(2, {-1, 0, 0});
    EXPECT_EQ(line.get_position(0), (Vec3{1, 2, 3}));
    EXPECT_EQ(line.positions(), (std::vector<Vec3>{{1, 2, 3}, {}, {-1, 0, 0}}));
    line.set_point_count(2);  // drops from the end
    EXPECT_EQ(line.positions(), (std::vector<Vec3>{{1, 2, 3}, {}}));
    line.set_start_width(0.25f);
    EXPECT_EQ(line.start_width(), 0.25f);
    // The width is one value, seen through both the setter and the reflected field.
    EXPECT_EQ(std::get<float>(line.type().field("width")->get(line)), 0.25f);
}

TEST(LineRenderer, BadIndexIsLoggedNotACrash) {
    Runtime rt(test_options());
    LineRenderer& line = rt.world().create_object("Rope").add_component<LineRenderer>();
    line.set_point_count(2);
    // With two points the valid indices are 0 and 1, so 2 is just past the end and -1 just before
    // the start; neither write may change or grow the list.
    line.set_position(2, {9, 9, 9});
    line.set_position(-1, {9, 9, 9});
    EXPECT_EQ(line.positions(), (std::vector<Vec3>{{}, {}}));
    // A bad read gives the origin, the same as an unset point, so the log is what tells them
    // apart.
    EXPECT_EQ(line.get_position(5), (Vec3{}));
    EXPECT_TRUE(logged(rt, "'Rope': get_position index 5 out of bounds (2 points)"));
    // A negative count is taken as 0, which also drops the two points there were.
    line.set_point_count(-4);
    EXPECT_EQ(line.point_count(), 0);
    EXPECT_TRUE(logged(rt, "point count -4 is negative"));
}

}  // namespace
}  // namespace wrapline
