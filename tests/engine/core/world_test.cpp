#include "engine/core/world.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Probe;
using testing::probe_calls;
using testing::test_options;

class WorldTest : public ::testing::Test {
protected:
    Runtime rt{test_options()};
    World& world = rt.world();
};

TEST_F(WorldTest, DestroyedObjectAndComponentReadAsAbsentAfterTheFrame) {
    GameObject& o = world.create_object("O");
    Probe& p = o.add_component<Probe>();
    ObjectRef ref(&o);
    Ref<Probe> pref(&p);
    world.destroy(o);
    EXPECT_TRUE(ref);  // destruction takes effect at the end of the frame
    rt.frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(ref.get(), nullptr);

    // The slot is reused with a new generation; the old id stays absent.
    GameObject& again = world.create_object("Again");
    EXPECT_EQ(again.id().index, ref.id().index);
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, DestroyingAParentTakesItsChildrenAndRunsDestroyedHooks) {
    GameObject& parent = world.create_object("P");
    GameObject& child = world.create_object("C", &parent);
    parent.add_component<Probe>();
    child.add_component<Probe>();
    ObjectRef child_ref(&child);
    world.destroy(parent);
    rt.frame();
    EXPECT_FALSE(child_ref);
    EXPECT_NE(std::find(probe_calls().begin(), probe_calls().end(), "C.on_destroy"), probe_calls().end());
    EXPECT_NE(std::find(probe_calls().begin(), probe_calls().end(), "P.on_destroy"), probe_calls().end());
}

// A component added to an object already marked (a copy that destroys itself
// while it sets up) awakes, but never starts or updates, and goes with it.
TEST_F(WorldTest, AComponentAddedToADepartingObjectGoesWithItUnstarted) {
    GameObject& o = world.create_object("Doomed");
    world.destroy(o);
    Probe& late = o.add_component<Probe>();
    EXPECT_TRUE(late.is_destroy_pending());
    Ref<Probe> ref(&late);
    rt.frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(probe_calls(), (std::vector<std::string>{"Doomed.awake", "Doomed.on_destroy"}));
}

TEST_F(WorldTest, ActiveInHierarchyFollowsAncestors) {
    GameObject& root = world.create_object("Root");
    GameObject& mid = world.create_object("Mid", &root);
    GameObject& leaf = world.create_object("Leaf", &mid);
    root.set_active(false);
    EXPECT_TRUE(leaf.active_self());
    EXPECT_FALSE(leaf.active_in_hierarchy());
    root.set_active(true);
    EXPECT_TRUE(leaf.active_in_hierarchy());
}

TEST_F(WorldTest, AwakeWaitsForActivation) {
    GameObject& o = world.create_object("Late");
    o.set_active(false);
    o.add_component<Probe>();
    EXPECT_TRUE(probe_calls().empty());
    o.set_active(true);
    EXPECT_EQ(probe_calls(), (std::vector<std::string>{"Late.awake"}));
}

TEST_F(WorldTest, ChildrenKeepOrderAndMoveToLastSibling) {
    GameObject& root = world.create_object("Root");
    GameObject& a = world.create_object("a", &root);
    world.create_object("b", &root);
    world.create_object("c", &root);
    ASSERT_EQ(root.child_count(), 3);
    a.set_as_last_sibling();
    EXPECT_EQ(root.child(0)->name(), "b");
    EXPECT_EQ(root.child(2)->name(), "a");
    EXPECT_EQ(root.child(3), nullptr);
    EXPECT_EQ(world.find("Root/c"), root.child(1));
    EXPECT_EQ(world.find("Root/x"), nullptr);
    EXPECT_EQ(root.child(1)->path(), "Root/c");
}

TEST_F(WorldTest, WorldTransformComposesParentPositionRotationScale) {
    GameObject& parent = world.create_object("P");
    parent.set_local_position({1, 2, 0});
    parent.set_local_euler_angles({0, 0, 90});
    parent.set_local_scale({2, 2, 2});
    GameObject& child = world.create_object("C", &parent);
    child.set_local_position({1, 0, 0});
    Vec3 p = child.position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    child.set_position({5, 5, 0});
    Vec3 back = child.position();
    EXPECT_NEAR(back.x, 5, 1e-5);
    EXPECT_NEAR(back.y, 5, 1e-5);
    EXPECT_NEAR(child.local_euler_angles().z, 0, 1e-3);
    EXPECT_NEAR(child.rotation().to_euler().z, 90, 1e-3);
}

TEST_F(WorldTest, EulerAnglesRoundTripAndTurns) {
    GameObject& o = world.create_object("O");
    struct Case { Vec3 euler; };
    for (Vec3 e : {Vec3{0, 0, 45}, Vec3{10, 20, 30}, Vec3{0, 0, 180}, Vec3{30, 0, 270}}) {
        o.set_local_euler_angles(e);
        Vec3 back = o.local_euler_angles();
        Quat q = Quat::euler(back);
        EXPECT_LT(angle_between(q, Quat::euler(e)), 1e-2) << e.x << "," << e.y << "," << e.z;
    }
    o.set_local_euler_angles({});
    o.rotate_z(30);
    o.rotate_z(30);
    EXPECT_NEAR(o.local_euler_angles().z, 60, 1e-3);
    o.set_local_position({0, 0, 0});
    o.look_at({0, 0, 5});
    Vec3 z_axis = o.rotation().rotate({0, 0, 1});
    EXPECT_NEAR(z_axis.z, 1, 1e-5);
    o.look_at({3, 0, 0});
    z_axis = o.rotation().rotate({0, 0, 1});
    EXPECT_NEAR(z_axis.x, 1, 1e-5);
}

TEST_F(WorldTest, CloneCopiesFieldsAndPointsInnerReferencesIntoTheCopy) {
    GameObject& tmpl = world.create_object("Spark");
    GameObject& tail = world.create_object("Tail", &tmpl);
    GameObject& outside = world.create_object("Outside");
    Probe& p = tmpl.add_component<Probe>();
    p.count = 4;
    p.secret = 9;
    p.other = ObjectRef(&tail);
    p.others = {ObjectRef(&outside), ObjectRef(&tail)};
    tmpl.set_local_euler_angles({0, 0, 45});

    GameObject& copy = world.clone(tmpl, {3, 4, 0});
    Probe* cp = copy.get_component<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(copy.name(), "Spark(Clone)");
    EXPECT_EQ(cp->count, 4);
    EXPECT_EQ(cp->secret, 9);
    EXPECT_EQ(cp->other.get(), copy.child(0));
    EXPECT_EQ(cp->others[0].get(), &outside);
    EXPECT_EQ(cp->others[1].get(), copy.child(0));
    EXPECT_EQ(copy.position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(copy.local_rotation(), Quat::identity());
}

TEST_F(WorldTest, KeptAliveObjectsSurviveDestroySceneObjects) {
    GameObject& keep = world.create_object("Keep");
    world.create_object("Child", &keep);
    GameObject& gone = world.create_object("Gone");
    world.keep_alive(keep);
    ObjectRef keep_ref(&keep), gone_ref(&gone);
    world.destroy_scene_objects();
    world.flush_destroyed();
    EXPECT_TRUE(keep_ref);
    EXPECT_EQ(keep.child_count(), 1);
    EXPECT_FALSE(gone_ref);
}

}  // namespace
}  // namespace wrapline
