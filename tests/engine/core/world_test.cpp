/*
 * Checks that a destroyed object or component is lost to references and look-ups at once but stays
 * in memory until the end of the frame, then covers activity, child order, transforms, cloning and
 * kept objects. The WorldTest cases get a new runtime each; HookActivity builds its own and runs
 * one body over a list of hierarchy changes. Hooks are observed through the probe_calls() log,
 * which the tests search or compare whole. Checks of the marked state must sit between destroy()
 * and the next rt.frame(), since that frame frees the objects and leaves C++ references to them
 * dangling.
 */
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Holder;
using testing::Probe;
using testing::probe_calls;
using testing::test_options;

// The order of the members matters: world is a reference obtained from rt, so rt must be declared,
// and so built, first.
class WorldTest : public ::testing::Test {
protected:
    Runtime rt{test_options()};
    World& world = rt.world();
};

// Absent objects (docs/architecture.md): destroyed reads as absent at once,
// through every reference, and is freed at the end of the frame.

TEST_F(WorldTest, ADestroyedObjectReadsAsAbsentAtOnceThroughEveryReference) {
    GameObject& o = world.create_object("O");
    Probe& p = o.add_component<Probe>();
    GameObject& child = world.create_object("C", &o);
    Probe& cp = child.add_component<Probe>();
    Holder& holder = world.create_object("H").add_component<Holder>();
    holder.probe = Ref<Probe>(&p);
    ObjectRef ref(&o), child_ref(&child);
    Ref<Probe> pref(&p), child_pref(&cp);
    // A static field belongs to no object, so nothing in the tree could clear it; it has to turn
    // absent by itself.
    Probe::class_ref = ObjectRef(&o);
    ASSERT_TRUE(ref && pref && child_ref && child_pref && holder.probe && Probe::class_ref);
    ASSERT_EQ(world.find("O/C"), &child);

    world.destroy(o);  // no frame ran since
    // An ObjectRef, a Ref<T>, a field holding one, a class-wide reference.
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(pref);
    EXPECT_EQ(pref.get(), nullptr);
    EXPECT_FALSE(child_ref);  // the children go with it
    EXPECT_FALSE(child_pref);
    EXPECT_FALSE(holder.probe);
    EXPECT_FALSE(Probe::class_ref);
    EXPECT_EQ(Probe::class_ref.get(), nullptr);
    // The class-wide field read through reflection, as `expect static` does.
    const StaticFieldInfo* field = rt.types().find("Probe")->static_field("class_ref");
    // Reflection hands out the stored id rather than a pointer, so the absence shows when
    // resolve_object() looks that id up.
    FieldValue held = field->get();
    EXPECT_EQ(resolve_object(std::get<ObjectId>(held)), nullptr);
    // Look-ups by id, by name, by type, and the lists.
    EXPECT_EQ(world.object(o.id()), nullptr);
    EXPECT_EQ(world.component(p.id()), nullptr);
    EXPECT_EQ(world.find("O"), nullptr);
    EXPECT_EQ(world.find("O/C"), nullptr);
    // The C++ references o and child are still valid here, since nothing is freed before the frame
    // below; their own queries already leave out what is marked.
    EXPECT_EQ(o.get_component<Probe>(), nullptr);
    EXPECT_TRUE(child.get_components<Probe>().empty());
    for (GameObject* r : world.roots()) EXPECT_NE(r, &o);
    for (GameObject* a : world.all_objects()) EXPECT_TRUE(a != &o && a != &child);
    EXPECT_EQ(world.find_object_if([&](const GameObject& x) { return &x == &child; }), nullptr);

    // Freed at the end of the frame, as before; until then only the world's
    // own look-up still reaches it.
    EXPECT_EQ(world.object_even_if_destroyed(o.id()), &o);
    EXPECT_EQ(world.component_even_if_destroyed(cp.id()), &cp);
    // Copied now because o and cp dangle once the frame has freed them.
    const ObjectId id = o.id();
    const ComponentId cid = cp.id();
    rt.frame();
    EXPECT_EQ(world.object_even_if_destroyed(id), nullptr);
    EXPECT_EQ(world.component_even_if_destroyed(cid), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(Probe::class_ref);

    // The slot is reused with a new generation; the old id stays absent.
    GameObject& again = world.create_object("Again");
    // Destroying O and C freed two slots, so it takes two new objects to be sure that one lands in
    // O's old slot, whichever is handed out first.
    GameObject& again2 = world.create_object("Again 2");
    EXPECT_TRUE(again.id().index == ref.id().index || again2.id().index == ref.id().index);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child_ref);
}

TEST_F(WorldTest, ADestroyedComponentReadsAsAbsentAtOnceWhileItsObjectStays) {
    GameObject& o = world.create_object("O");
    Probe& p = o.add_component<Probe>();
    Ref<Probe> pref(&p);
    ObjectRef ref(&o);
    world.destroy(p);
    EXPECT_FALSE(pref);
    EXPECT_EQ(world.component(p.id()), nullptr);
    EXPECT_EQ(o.get_component<Probe>(), nullptr);
    EXPECT_EQ(o.get_component(*rt.types().find("Probe")), nullptr);
    EXPECT_TRUE(o.get_components<Probe>().empty());
    EXPECT_EQ(o.components().size(), 1u);  // still held until the end of the frame
    EXPECT_TRUE(ref);
    EXPECT_EQ(world.find("O"), &o);
    // A second one of the type is the one found.
    Probe& second = o.add_component<Probe>();
    // Both components are held at this moment, the marked one first in line, so the search has to
    // step over it.
    EXPECT_EQ(o.get_component<Probe>(), &second);
    rt.frame();
    // The count is 1 again but for the other component: p has been freed and second remains.
    EXPECT_EQ(o.components().size(), 1u);
}

TEST_F(WorldTest, AComponentAddedToADestroyedObjectIsAbsentToo) {
    GameObject& o = world.create_object("O");
    world.destroy(o);
    Probe& late = o.add_component<Probe>();
    // The new component takes over the mark of its object, although destroy() ran before it
    // existed.
    EXPECT_TRUE(late.is_destroy_pending());
    EXPECT_FALSE(Ref<Probe>(&late));
    rt.frame();
    EXPECT_EQ(world.object_count(), 0u);
}

// Destroyed hooks run during the end-of-frame removal, when the tree is
// already absent to references: they still see their own object and its tree.
class TreeWatcher : public Component {
public:
    static constexpr const char* kTypeName = "TreeWatcher";
    // Owned by the test, which must set it before the component is removed: on_destroy() uses it
    // unchecked.
    std::vector<std::string>* seen = nullptr;
    void on_destroy() override {
        GameObject& o = object();
        seen->push_back(o.path());
        seen->push_back(o.parent() ? o.parent()->name() : "no parent");
        // Cut to a whole number so that the position can be compared as text.
        seen->push_back(std::to_string(int(o.position().x)));
        seen->push_back(o.world().object(o.id()) ? "resolves" : "absent");
        seen->push_back(o.world().object_even_if_destroyed(o.id()) == &o ? "held" : "gone");
    }
};

TEST_F(WorldTest, DestroyedHooksStillSeeTheirTreeThroughTheWorldsOwnLookUp) {
    TypeRegistry types;  // a registry of its own: the fixture's context is the one in use
    const TypeInfo& info = types.add<TreeWatcher>();
    GameObject& parent = world.create_object("P");
    parent.set_position({5, 0, 0});
    GameObject& child = world.create_object("C", &parent);
    child.set_local_position({2, 0, 0});
    std::vector<std::string> seen;
    // Adding by TypeInfo returns the base type; the cast holds because info was registered for
    // TreeWatcher.
    static_cast<TreeWatcher&>(world.add_component(child, info)).seen = &seen;
    world.destroy(parent);
    EXPECT_EQ(child.parent(), &parent);  // the links within a destroyed tree hold
    EXPECT_EQ(parent.child(0), &child);
    EXPECT_EQ(parent.find_child("C"), &child);
    rt.frame();
    // The entries follow the order of the pushes in on_destroy(). The x is the parent's 5 plus the
    // child's local 2, so 7 shows that the parent's transform still counts. The last two set the
    // ordinary look-up, which refuses the marked child, against the one that still reaches it.
    EXPECT_EQ(seen, (std::vector<std::string>{"P/C", "P", "7", "absent", "held"}));
}

TEST_F(WorldTest, HooksOfADestroyedComponentStopAtOnce) {
    GameObject& o = world.create_object("O");
    Probe& p = o.add_component<Probe>();
    rt.frame();
    // Drops what the first frame logged, so that the comparison below covers just what follows the
    // destroy.
    probe_calls().clear();
    world.destroy(p);
    // Pause, quit and a frame all come after the mark, so a hook set off by one of them would show
    // up beside on_destroy.
    rt.set_paused(true);
    rt.quit();
    rt.frame();
    EXPECT_EQ(probe_calls(), (std::vector<std::string>{"O.on_destroy"}));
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
    // Searching the log, rather than comparing it whole, leaves open the order in which parent and
    // child are told.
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
    // The whole log is compared, so a start or an update during the frame would fail here.
    EXPECT_EQ(probe_calls(), (std::vector<std::string>{"Doomed.awake", "Doomed.on_destroy"}));
}

TEST_F(WorldTest, ActiveInHierarchyFollowsAncestors) {
    GameObject& root = world.create_object("Root");
    GameObject& mid = world.create_object("Mid", &root);
    GameObject& leaf = world.create_object("Leaf", &mid);
    root.set_active(false);
    // The object's own flag is untouched by its ancestors; the other answer needs the whole chain
    // to be active.
    EXPECT_TRUE(leaf.active_self());
    EXPECT_FALSE(leaf.active_in_hierarchy());
    root.set_active(true);
    EXPECT_TRUE(leaf.active_in_hierarchy());
}

// The answer is remembered between changes: each kind of change is seen.
TEST_F(WorldTest, ActiveInHierarchyFollowsEveryKindOfChange) {
    GameObject& root = world.create_object("Root");
    GameObject& mid = world.create_object("Mid", &root);
    GameObject& leaf = world.create_object("Leaf", &mid);
    GameObject& off = world.create_object("Off");
    off.set_active(false);
    // Asking before a change matters: it leaves a remembered answer that the change must then
    // overturn.
    ASSERT_TRUE(leaf.active_in_hierarchy());
    // It is mid that moves while leaf is asked, so the change has to reach the descendants of the
    // moved object too.
    mid.set_parent(&off);
    EXPECT_FALSE(leaf.active_in_hierarchy()) << "moved under an inactive object";
    mid.set_parent(&root);
    EXPECT_TRUE(leaf.active_in_hierarchy()) << "moved back";
    leaf.set_active(false);
    EXPECT_FALSE(leaf.active_in_hierarchy()) << "its own flag";
    leaf.set_active(true);
    GameObject& doomed = world.create_object("Doomed", &off);
    ASSERT_FALSE(doomed.active_in_hierarchy());
    world.destroy(doomed);
    // The detaching concerns the top of a destroyed tree; links inside the tree hold, as the
    // TreeWatcher test shows.
    EXPECT_TRUE(doomed.active_in_hierarchy()) << "destroyed, it is detached from its inactive parent";
}

// The every-frame hooks remember whether a component's object is active in
// its hierarchy: every change to the hierarchy between two frames must reach
// the next frame's hooks.
struct HierarchyChange {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits and underscores.
    const char* name;
    std::function<void(Runtime&, GameObject& root, GameObject& mid, GameObject& leaf)> change;
    bool updates_after;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside the struct; without it
// a failure would print the parameter as raw bytes.
void PrintTo(const HierarchyChange& change, std::ostream* os) { *os << change.name; }

class HookActivity : public ::testing::TestWithParam<HierarchyChange> {};

TEST_P(HookActivity, NextFrameSeesTheChange) {
    Runtime rt{test_options()};
    World& world = rt.world();
    GameObject& root = world.create_object("Root");
    GameObject& mid = world.create_object("Mid", &root);
    GameObject& leaf = world.create_object("Leaf", &mid);
    leaf.add_component<Probe>();
    GameObject& off = world.create_object("Off");
    off.set_active(false);
    // These frames run the leaf's hooks while it is active, so there is an earlier answer for the
    // change to overturn.
    rt.frame();
    rt.frame();
    GetParam().change(rt, root, mid, leaf);
    // Cleared after the change, not before, because a change may log calls of its own: one row
    // even runs a frame.
    probe_calls().clear();
    rt.frame();
    const bool updated =
        std::find(probe_calls().begin(), probe_calls().end(), "Leaf.update") != probe_calls().end();
    EXPECT_EQ(updated, GetParam().updates_after);
    (void)off;
}

INSTANTIATE_TEST_SUITE_P(
    World, HookActivity,
    ::testing::Values(
        HierarchyChange{"nothing", [](Runtime&, GameObject&, GameObject&, GameObject&) {}, true},
        HierarchyChange{"root_switched_off", [](Runtime&, GameObject& r, GameObject&, GameObject&) { r.set_active(false); },
                        false},
        HierarchyChange{"leaf_switched_off", [](Runtime&, GameObject&, GameObject&, GameObject& l) { l.set_active(false); },
                        false},
        HierarchyChange{"off_and_on_again",
                        [](Runtime&, GameObject& r, GameObject&, GameObject&) {
                            // The end state equals the start, so this row catches a leaf that is
                            // dropped on the way down and not taken up again.
                            r.set_active(false);
                            r.set_active(true);
                        },
                        true},
        HierarchyChange{"moved_under_an_inactive_object",
                        [](Runtime& rt, GameObject&, GameObject&, GameObject& l) {
                            // The row is not handed this object, so it finds it by the name the
                            // test body gave it; renaming it there would pass null here.
                            l.set_parent(rt.world().find("Off"));
                        },
                        false},
        HierarchyChange{"moved_out_from_under_an_inactive_parent",
                        [](Runtime& rt, GameObject&, GameObject& m, GameObject& l) {
                            m.set_active(false);
                            rt.frame();  // the leaf's hooks have seen it inactive
                            // A null parent makes the leaf a root, out of reach of mid's flag. Had
                            // no frame run in between, the hooks could still hold the old active
                            // answer and pass without noticing the move.
                            l.set_parent(nullptr);
                        },
                        true},
        HierarchyChange{"parked", [](Runtime& rt, GameObject& r, GameObject&, GameObject&) { rt.world().park(r); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTest, AwakeWaitsForActivation) {
    GameObject& o = world.create_object("Late");
    o.set_active(false);
    o.add_component<Probe>();
    EXPECT_TRUE(probe_calls().empty());
    o.set_active(true);
    // No frame has run, so awake comes from set_active() itself.
    EXPECT_EQ(probe_calls(), (std::vector<std::string>{"Late.awake"}));
}

TEST_F(WorldTest, ChildrenKeepOrderAndMoveToLastSibling) {
    GameObject& root = world.create_object("Root");
    GameObject& a = world.create_object("a", &root);
    world.create_object("b", &root);
    world.create_object("c", &root);
    ASSERT_EQ(root.child_count(), 3);
    // The order goes from a, b, c to b, c, a: the others close up and keep their order.
    a.set_as_last_sibling();
    EXPECT_EQ(root.child(0)->name(), "b");
    EXPECT_EQ(root.child(2)->name(), "a");
    // An index equal to the count gives null rather than failing.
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
    // Scale comes first, then rotation, then the parent's position: (1, 0) doubles to (2, 0), a
    // quarter turn makes it (0, 2), and adding (1, 2) gives (1, 4).
    Vec3 p = child.position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    // Setting a world position has to undo the parent's transform: (5, 5) less (1, 2) is (4, 3),
    // turned back (3, -4), halved (1.5, -2) as the local position.
    child.set_position({5, 5, 0});
    Vec3 back = child.position();
    EXPECT_NEAR(back.x, 5, 1e-5);
    EXPECT_NEAR(back.y, 5, 1e-5);
    // Moving the child left its own rotation at 0; the 90 in the world comes from the parent
    // alone.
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
        // Different angle triples can describe one rotation, so the rotations are compared instead
        // of the numbers.
        EXPECT_LT(angle_between(q, Quat::euler(e)), 1e-2) << e.x << "," << e.y << "," << e.z;
    }
    o.set_local_euler_angles({});
    o.rotate_z(30);
    o.rotate_z(30);
    // Turns add to the present rotation: 30 and 30 make 60.
    EXPECT_NEAR(o.local_euler_angles().z, 60, 1e-3);
    o.set_local_position({0, 0, 0});
    o.look_at({0, 0, 5});
    // look_at() points the object's own z axis at the target, so turning the unit z vector by the
    // rotation must give the direction from the origin to it.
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
    // One reference leaves the cloned tree and one stays inside it, so both treatments are tested
    // in a single list.
    p.others = {ObjectRef(&outside), ObjectRef(&tail)};
    tmpl.set_local_euler_angles({0, 0, 45});

    GameObject& copy = world.clone(tmpl, {3, 4, 0});
    Probe* cp = copy.get_component<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(copy.name(), "Spark(Clone)");
    EXPECT_EQ(cp->count, 4);
    EXPECT_EQ(cp->secret, 9);
    // The template's reference to Tail now names the copy's own first child, not the original.
    EXPECT_EQ(cp->other.get(), copy.child(0));
    // An object outside the cloned tree has no copy, so the reference is carried over as it was.
    EXPECT_EQ(cp->others[0].get(), &outside);
    EXPECT_EQ(cp->others[1].get(), copy.child(0));
    EXPECT_EQ(copy.position(), (Vec3{3, 4, 0}));
    // The template stood at 45 degrees: a clone given just a position starts unrotated instead of
    // taking that over.
    EXPECT_EQ(copy.local_rotation(), Quat::identity());
}

TEST_F(WorldTest, KeptAliveObjectsSurviveDestroySceneObjects) {
    GameObject& keep = world.create_object("Keep");
    world.create_object("Child", &keep);
    GameObject& gone = world.create_object("Gone");
    world.keep_alive(keep);
    ObjectRef keep_ref(&keep), gone_ref(&gone);
    world.destroy_scene_objects();
    // Carries out the pending removals without running a frame.
    world.flush_destroyed();
    EXPECT_TRUE(keep_ref);
    // The child was not marked itself; it survives through its kept parent.
    EXPECT_EQ(keep.child_count(), 1);
    EXPECT_FALSE(gone_ref);
}

}  // namespace
}  // namespace wrapline
