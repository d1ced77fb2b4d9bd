// A shape query can leave out one pair group's bodies (a rope's own pieces)
// before its filter is asked about them; other groups and ungrouped bodies
// are found as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/physics_world.h"

namespace wrapline {
namespace {

TEST(ShapeQueryGroup, TheIgnoredGroupIsLeftOutBeforeTheFilter) {
    PhysicsWorld world;
    auto add = [&](uint64_t user, uint64_t group, float x) {
        BodyDef d;
        d.user = user;
        d.kind = BodyKind::Dynamic;
        d.position = {x, 0, 0};
        d.shapes = {ShapeDef::sphere(0.2f)};
        d.group = group;
        return world.add_body(d);
    };
    add(1, 0, 0);
    add(2, 9, 0.5f);
    add(3, 9, 1.0f);
    add(4, 8, 1.5f);
    std::vector<uint64_t> asked;
    QueryFilter filter;
    filter.ignore_group = 9;
    filter.ignore = [&asked](BodyId, uint64_t user) {
        asked.push_back(user);
        return false;
    };
    std::vector<WorldShape> found;
    world.query_shapes_near({-1, -1}, {2, 1}, filter, found);
    std::vector<uint64_t> users;
    for (const WorldShape& w : found) users.push_back(w.user);
    std::sort(users.begin(), users.end());
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(users, (std::vector<uint64_t>{1, 4}));
    EXPECT_EQ(asked, (std::vector<uint64_t>{1, 4}));

    filter.ignore_group = 0;  // none left out
    world.query_shapes_near({-1, -1}, {2, 1}, filter, found);
    EXPECT_EQ(found.size(), 4u);
}

}  // namespace
}  // namespace wrapline
