// Scene objects in the physics worlds: contact and trigger hooks delivered to
// components, frozen axes under a push, shapes following colliders and scale,
// body kinds, gravity and picking.
#include "engine/physics/physics_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/circle_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/ui/pointer_input.h"
#include "support/physics_scene.h"

namespace wrapline {
namespace {

using testing::DestroyOther;
using testing::PhysicsScene;

// The world shapes of an object's bodies (near the z = 0 plane).
std::vector<WorldShape> shapes_of(PhysicsScene& s, const GameObject& o, bool triggers = true) {
    // The area reaches 100 units from the origin in x and y, and the result is then narrowed to
    // the object's own user. Solid and trigger bodies of one object share that user, so both are
    // found; an object without bodies gives an empty list, which the tests below use to see that
    // its shapes are gone.
    QueryFilter filter;
    filter.include_triggers = triggers;
    std::vector<WorldShape> out;
    for (const WorldShape& w : s.physics.world().query_shapes_near({-100, -100}, {100, 100}, filter))
        if (w.user == PhysicsSystem::user_of(o)) out.push_back(w);
    return out;
}

// `run` builds a scene and drives it; `expected` is the transcript of the hooks it caused. Steps
// are parted by " | ", a dot is a step without hooks, and a plus marks a step that repeats. Hooks
// within one step are listed in the order they were delivered.
struct ContactCase {
    const char* name;
    std::function<void(PhysicsScene&)> run;
    const char* expected;
};

const ContactCase kContactCases[] = {
    {"dynamic_against_static",
     [](PhysicsScene& s) {
         // A step lasts 0.02 s, so at speed 10 the sphere covers 0.2 a step. Fifteen steps would
         // take it 3 units, past B's centre 2 units away, so it is sure to meet the box and be
         // held there.
         GameObject& a = s.make("A", {-2, 0, 0});
         s.sphere(a);
         RigidBody& rb = s.body(a);
         rb.set_velocity({10, 0, 0});  // kept until the body exists
         s.box(s.make("B", {0, 0, 0}));
         s.step(15);
         // The box holds A in contact, so the exit comes only once A is sent back the way it came.
         rb.set_velocity({-10, 0, 0});
         s.step(10);
     },
     ".+ | A.enter(B) B.enter(A) | A.stay(B) B.stay(A)+ | A.exit(B) B.exit(A) | .+"},
    {"moved_by_code_without_a_body_against_kinematic",
     [](PhysicsScene& s) {
         GameObject& a = s.make("A", {-3, 0, 0});
         s.box(a);
         GameObject& b = s.make("B", {0, 0, 0});
         s.sphere(b);
         s.body(b, true);
         s.step(3);
         // A's box is 1 wide, so its right face comes to -0.1, inside B's sphere. B is kinematic
         // and isn't pushed away, so the contact lasts until A is moved back: one step of enter,
         // then two of stay.
         a.set_position({-0.6f, 0, 0});
         s.step(3);
         a.set_position({-3, 0, 0});
         s.step(3);
     },
     ".+ | A.enter(B) B.enter(A) | A.stay(B) B.stay(A)+ | A.exit(B) B.exit(A) | .+"},
    {"frozen_body_touched_by_a_moved_object",
     [](PhysicsScene& s) {
         GameObject& a = s.make("A", {0, 0, 0});
         s.sphere(a);
         s.body(a, false, RigidBody::freeze_all());
         GameObject& b = s.make("B", {3, 0, 0});
         s.box(b);
         s.step(3);
         // B's left face comes to 0.3, inside A's sphere. A is dynamic and would be pushed off,
         // but with all axes frozen it must stay at exactly the origin while the contact is still
         // reported.
         b.set_position({0.8f, 0, 0});
         s.step(3);
         EXPECT_EQ(a.position(), (Vec3{0, 0, 0}));
         b.set_position({3, 0, 0});
         s.step(3);
     },
     ".+ | A.enter(B) B.enter(A) | A.stay(B) B.stay(A)+ | A.exit(B) B.exit(A) | .+"},
    {"body_through_a_trigger",
     [](PhysicsScene& s) {
         // Forty steps of 0.2 carry B 8 units, from -3 to 5, right through the box without being
         // stopped. Trigger hooks are given the other side's collider, not just its object, and
         // the steps spent inside are quiet, as there is no stay hook for triggers in the
         // transcript.
         s.box(s.make("A", {0, 0, 0}), {1, 1, 1}, true);
         GameObject& b = s.make("B", {-3, 0, 0});
         s.sphere(b, 0.25f);
         s.body(b).set_velocity({10, 0, 0});
         s.step(40);
     },
     ".+ | A.trigger_enter(B:SphereCollider) B.trigger_enter(A:BoxCollider) | .+ | "
     "A.trigger_exit(B:SphereCollider) B.trigger_exit(A:BoxCollider) | .+"},
    {"solid_and_trigger_colliders_on_one_object",
     [](PhysicsScene& s) {
         GameObject& a = s.make("A", {0, 0, 0});
         s.box(a);
         // B, of radius 0.25, meets this sphere at x = -1.75 and the solid box only at -0.75, so
         // the trigger hooks come first. They name A's SphereCollider although A has a box too:
         // the collider handed over is the one that was entered.
         s.sphere(a, 1.5f, true);
         GameObject& b = s.make("B", {-4, 0, 0});
         s.sphere(b, 0.25f);
         s.body(b).set_velocity({10, 0, 0});
         s.step(25);
     },
     ".+ | A.trigger_enter(B:SphereCollider) B.trigger_enter(A:SphereCollider) | .+ | A.enter(B) B.enter(A) | "
     "A.stay(B) B.stay(A)+"},
    {"object_destroyed_during_a_contact",
     [](PhysicsScene& s) {
         GameObject& a = s.make("A", {-2, 0, 0});
         s.sphere(a);
         s.body(a).set_velocity({10, 0, 0});
         s.box(s.make("B", {0, 0, 0}));
         s.step(10);
         // A goes while it still touches B. The transcript falls silent after the last stay: B
         // gets no exit hook for an object that is gone.
         s.world().destroy(a);
         s.step(5);
     },
     ".+ | A.enter(B) B.enter(A) | A.stay(B) B.stay(A)+ | .+"},
    {"inactive_object_then_activated_then_deactivated",
     [](PhysicsScene& s) {
         GameObject& holder = s.world().create_object("Holder");
         holder.set_active(false);
         s.box(s.make("A", {0, 0, 0}, &holder));  // wakes only when activated
         GameObject& b = s.make("B", {0.5f, 0, 0});
         s.sphere(b);
         s.body(b, true);
         s.step(3);
         holder.set_active(true);
         s.step(3);
         // Switching the holder off takes A's body away in the middle of the contact, and as with
         // a destroyed object neither side hears an exit.
         holder.set_active(false);
         s.step(3);
     },
     // B's body is older, so its side comes first.
     ".+ | B.enter(A) A.enter(B) | B.stay(A) A.stay(B)+ | .+"},
    {"handler_destroys_the_other_object",
     [](PhysicsScene& s) {
         GameObject& a = s.make("A", {-2, 0, 0});
         s.box(a);
         s.body(a, true);
         a.add_component<DestroyOther>();
         GameObject& c = s.make("C", {2, 0, 0});
         s.box(c);
         s.body(c, true);
         GameObject& b = s.make("B", {0, 5, 0});
         // The box is 3.5 wide, so at the origin it reaches from -1.75 to 1.75, while A's inner
         // face is at -1.5 and C's at 1.5. Both pairs therefore begin in the same step. A's
         // handler destroys B at the first hook, and the hooks still due, B's own and those of the
         // pair with C, must not be delivered.
         s.box(b, {3.5f, 1, 1});
         s.step(2);
         b.set_position({0, 0, 0});  // touches A and C in one step
         s.step(4);
     },
     ".+ | A.enter(B) | .+"},
};

class ContactHookCases : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactHookCases, Transcript) {
    // Each case gets a scene of its own, so neither bodies nor transcript lines carry over from
    // one to the next.
    PhysicsScene s;
    GetParam().run(s);
    EXPECT_EQ(s.transcript(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(PhysicsSystem, ContactHookCases, ::testing::ValuesIn(kContactCases),
                         [](const auto& info) { return std::string(info.param.name); });


// Frozen axes hold under a push by a kinematic body moved by code.
struct FreezeCase {
    // `moves` and `turns` are compared both ways: a free axis has to give under the push just as a
    // frozen one has to hold, so a push that missed the target would fail the free case.
    const char* name;
    FreezeFlags flags;
    bool moves;
    bool turns;
};

class ConstraintsUnderPush : public ::testing::TestWithParam<FreezeCase> {};

// The pusher sweeps through the upper half of the target, which turns it
// unless rotation is frozen.
void push(PhysicsScene& s, GameObject& pusher, int frames) {
    // The pusher goes in small hops with a step after each, so that it meets the target's side
    // gradually. Set down at its goal in one hop, it would start deep inside the target or beyond
    // it.
    for (int i = 0; i < frames; ++i) {
        pusher.set_position(pusher.position() + Vec3{0.05f, 0, 0});
        s.step();
    }
}

// The rig only refers to objects that live in the scene, so it must not outlive the PhysicsScene
// it was made from.
struct PushRig {
    GameObject& target;
    RigidBody& body;
    GameObject& pusher;
};

PushRig push_rig(PhysicsScene& s, FreezeFlags flags) {
    GameObject& target = s.make("Target", {0, 0, 0});
    s.box(target);
    RigidBody& body = s.body(target, false, flags);
    // Both boxes are 1 wide, so 0.5 lies between their faces and the first 10 frames of a push
    // only close that gap. In y the pusher spans 0.2 to 1.2 and the target ends at 0.5: they meet
    // over the top 0.3, above the target's centre, which gives the push its turning force about z.
    GameObject& pusher = s.make("Pusher", {-1.5f, 0.7f, 0});
    s.box(pusher);
    s.body(pusher, true);
    return {target, body, pusher};
}

TEST_P(ConstraintsUnderPush, FrozenAxesHold) {
    const FreezeCase& c = GetParam();
    PhysicsScene s;
    PushRig rig = push_rig(s, c.flags);
    push(s, rig.pusher, 30);
    Vec3 p = rig.target.position();
    Quat q = rig.target.rotation();
    // The limits of 0.05 and 1.0 leave room for tiny drift, so `moves` and `turns` stand for a
    // real shift or turn. The stricter checks for each frozen axis follow.
    EXPECT_EQ(c.moves, p.length() > 0.05f) << p.x << "," << p.y << "," << p.z;
    EXPECT_EQ(c.turns, angle_between(q, Quat::identity()) > 1.0f) << angle_between(q, Quat::identity());
    // A frozen position is compared exactly. The target starts at zero, and a frozen coordinate
    // may not pick up even a rounding error from the solver or from the way back to the object.
    if (c.flags & kFreezePositionX) {
        EXPECT_EQ(p.x, 0.0f);
    }
    if (c.flags & kFreezePositionY) {
        EXPECT_EQ(p.y, 0.0f);
    }
    if (c.flags & kFreezePositionZ) {
        EXPECT_EQ(p.z, 0.0f);
    }
    // The mask has to match in full: plane_lock freezes two of the three rotation axes and still
    // turns about z, so it must not be held to the identity here.
    if ((c.flags & kFreezeRotation) == kFreezeRotation) {
        EXPECT_EQ(q, Quat::identity());
    }
    // A turn about z alone leaves the quaternion's x and y at zero. They get a small tolerance
    // because the rotation itself is changing in the plane_lock case.
    if (c.flags & kFreezeRotationX) {
        EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    }
    if (c.flags & kFreezeRotationY) {
        EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    }
    // The body agrees with its object.
    Pose pose = *s.physics.world().get_transform(s.physics.solid_body(rig.target));
    EXPECT_NEAR(distance(pose.position, p), 0.0f, 1e-5f);
}

// The push goes along x and turns the target about z. The plane_lock case freezes neither of
// these, so it must still move and turn like the free one, only within the plane.
INSTANTIATE_TEST_SUITE_P(PhysicsSystem, ConstraintsUnderPush,
                         ::testing::Values(FreezeCase{"free", 0, true, true},
                                           FreezeCase{"freeze_rotation", RigidBody::freeze_rotation(), true, false},
                                           FreezeCase{"freeze_all", RigidBody::freeze_all(), false, false},
                                           FreezeCase{"plane_lock", kFreezePositionZ | kFreezeRotationX | kFreezeRotationY,
                                                      true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsSystem, ConstraintsSwitchedAtRunTime) {
    PhysicsScene s;
    PushRig rig = push_rig(s, RigidBody::freeze_all());
    // Ten frames close the gap and two more press against the target, enough to show that it
    // holds.
    push(s, rig.pusher, 12);
    EXPECT_EQ(rig.target.position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(rig.target.rotation(), Quat::identity());

    // The flags change on a body that already exists and is being touched. It must start to slide
    // under the next push without being made anew by the test, and still not turn.
    rig.body.set_constraints(RigidBody::freeze_rotation());
    push(s, rig.pusher, 12);
    Vec3 after_slide = rig.target.position();
    EXPECT_GT(after_slide.length(), 0.05f);
    EXPECT_EQ(rig.target.rotation(), Quat::identity());

    // It now slides faster than the pusher: stop it and push again from behind.
    rig.body.set_constraints(0);
    rig.body.set_velocity({});
    // This is the offset push_rig uses, now taken from where the target has slid to. Of the 20
    // frames the first 10 close the gap again and the rest push, this time with rotation free.
    rig.pusher.set_position(after_slide + Vec3{-1.5f, 0.7f, 0});
    push(s, rig.pusher, 20);
    EXPECT_GT(angle_between(rig.target.rotation(), Quat::identity()), 1.0f);
}

// Names are turned into flags and back. The canonical list puts positions before rotations and
// uses the shortest names: all three rotations become "freeze_rotation", and all positions
// together with it become "freeze_all". Reading the canonical list again must give the same flags.
TEST(RigidBody, ConstraintTextsAndFlags) {
    struct Case {
        std::vector<std::string> names;
        FreezeFlags flags;
        std::vector<std::string> canonical;
    };
    const Case cases[] = {
        {{}, 0, {}},
        {{"freeze_all"}, kFreezeAll, {"freeze_all"}},
        {{"freeze_rotation"}, kFreezeRotation, {"freeze_rotation"}},
        {{"freeze_position_z", "freeze_rotation_x", "freeze_rotation_y"},
         kFreezePositionZ | kFreezeRotationX | kFreezeRotationY,
         {"freeze_position_z", "freeze_rotation_x", "freeze_rotation_y"}},
        {{"freeze_rotation", "freeze_position_x", "freeze_position_y"},
         kFreezeRotation | kFreezePositionX | kFreezePositionY,
         {"freeze_position_x", "freeze_position_y", "freeze_rotation"}},
        {{"freeze_position_x", "freeze_position_y", "freeze_position_z", "freeze_rotation"}, kFreezeAll, {"freeze_all"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> unknown;
        EXPECT_EQ(RigidBody::parse_constraints(c.names, &unknown), c.flags);
        EXPECT_TRUE(unknown.empty());
        EXPECT_EQ(RigidBody::constraint_names_of(c.flags), c.canonical);
        // The list for unknown names is optional; null is passed where nobody wants them.
        EXPECT_EQ(RigidBody::parse_constraints(c.canonical, nullptr), c.flags);
    }
    std::vector<std::string> unknown;
    // Names that aren't known, the empty one included, are handed back in the order given, and
    // they don't undo the ones that are.
    EXPECT_EQ(RigidBody::parse_constraints({"freeze_all", "Freeze_X", ""}, &unknown), kFreezeAll);
    EXPECT_EQ(unknown, (std::vector<std::string>{"Freeze_X", ""}));
}

TEST(RigidBody, UnknownConstraintIsLoggedAtAwakeAndTheRestHolds) {
    PhysicsScene s;
    GameObject& o = s.world().create_object("Hand");
    s.sphere(o);
    RigidBody& rb = o.add_component<RigidBody>();  // already awake: names are read at awake
    EXPECT_EQ(rb.constraints(), 0);

    // On an inactive object the component doesn't awake when it is added, which leaves time to
    // fill in its names. Activating the object then has them read: the good name takes effect and
    // the bad one is logged.
    GameObject& parked = s.world().create_object("Parked");
    parked.set_active(false);
    RigidBody& later = parked.add_component<RigidBody>();
    later.constraint_names = {"freeze_rotation", "freez_all"};
    parked.set_active(true);
    EXPECT_EQ(later.constraints(), kFreezeRotation);
    bool logged = false;
    for (const LogLine& line : s.rt.log().lines())
        if (line.level == LogLevel::Error &&
            line.text.find("RigidBody on Parked: unknown constraint \"freez_all\"") != std::string::npos)
            logged = true;
    EXPECT_TRUE(logged);
    s.step(2);
}

// Collider shapes in world units: scale, centre, capsule axis.
struct ShapeCase {
    const char* name;
    Vec3 scale;
    std::function<void(GameObject&)> add;
    WorldShape expected;  // centre relative to the object at (5, 0, 0)
};

// The fields not set here keep WorldShape's defaults, and expect_shape compares the radius of a
// box and the half extents of a round shape as well, so those must be left at their defaults in
// the world's answer too.
WorldShape box_shape(Vec3 half, Vec3 center = {}) {
    WorldShape w;
    w.kind = ShapeKind::Box;
    w.half_extents = half;
    w.center = center;
    return w;
}
WorldShape round_shape(ShapeKind kind, float radius, float height = 0, int axis = 1, Vec3 center = {}) {
    WorldShape w;
    w.kind = kind;
    w.radius = radius;
    w.height = height;
    w.axis = axis;
    w.center = center;
    return w;
}

// Sizes are full widths times the scale, then halved: a box of {2, 1, 1} under {2, 3, 1} is {4, 3,
// 1} and has half extents {2, 1.5, 0.5}. A negative scale gives a positive size but mirrors the
// centre: 1 times -2 is -2. A sphere stays round by taking the largest scale regardless of sign,
// here 0.5 times 3.
const ShapeCase kShapeCases[] = {
    {"box_scaled", {2, 3, 1}, [](GameObject& o) { PhysicsScene::box(o, {2, 1, 1}); }, box_shape({2, 1.5f, 0.5f})},
    {"box_negative_scale_and_centre", {-2, 1, 1},
     [](GameObject& o) { PhysicsScene::box(o).center = {1, 0.5f, 0}; }, box_shape({1, 0.5f, 0.5f}, {-2, 0.5f, 0})},
    {"sphere_takes_the_largest_axis", {1, 3, -2}, [](GameObject& o) { PhysicsScene::sphere(o, 0.5f); },
     round_shape(ShapeKind::Sphere, 1.5f)},
    {"capsule_along_x", {3, 1, 2},
     [](GameObject& o) {
         // The height follows the scale of the capsule's own axis, 2 times 3 is 6, and the radius
         // the larger of the two across it, 0.5 times 2 is 1.
         auto& c = o.add_component<CapsuleCollider>();
         c.radius = 0.5f;
         c.height = 2;
         c.direction = 0;
     },
     round_shape(ShapeKind::Capsule, 1.0f, 6, 0)},
    {"capsule_along_y_default", {1, 2, 1}, [](GameObject& o) { o.add_component<CapsuleCollider>(); },
     round_shape(ShapeKind::Capsule, 0.5f, 4, 1)},
    {"capsule_along_z", {0.5f, 0.25f, 4},
     [](GameObject& o) {
         // Along z the height is 1 times 4. The radius takes the larger of 0.5 and 0.25, so 0.2
         // becomes 0.1; the scale of 4 along the axis has no part in it.
         auto& c = o.add_component<CapsuleCollider>();
         c.radius = 0.2f;
         c.height = 1;
         c.direction = 2;
     },
     round_shape(ShapeKind::Capsule, 0.1f, 4, 2)},
};

class ColliderShapeCases : public ::testing::TestWithParam<ShapeCase> {};

// Height and axis are compared for capsules alone, as they have no meaning for the other kinds.
// The wanted centre is relative, so `origin` is added to it first.
void expect_shape(const WorldShape& got, const WorldShape& want, Vec3 origin) {
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_NEAR(distance(got.center, origin + want.center), 0.0f, 1e-5f);
    EXPECT_NEAR(distance(got.half_extents, want.half_extents), 0.0f, 1e-5f);
    EXPECT_NEAR(got.radius, want.radius, 1e-5f);
    if (want.kind == ShapeKind::Capsule) {
        EXPECT_NEAR(got.height, want.height, 1e-5f);
        EXPECT_EQ(got.axis, want.axis);
    }
}

TEST_P(ColliderShapeCases, FollowTheObjectsScale) {
    PhysicsScene s;
    GameObject& o = s.world().create_object("O");
    o.set_position({5, 0, 0});
    o.set_local_scale(GetParam().scale);
    GetParam().add(o);
    // Bodies are made during a step, so the world has nothing to show for the new collider until
    // one has run.
    s.step();
    auto shapes = shapes_of(s, o);
    ASSERT_EQ(shapes.size(), 1u);
    expect_shape(shapes[0], GetParam().expected, {5, 0, 0});
}

INSTANTIATE_TEST_SUITE_P(PhysicsSystem, ColliderShapeCases, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsSystem, ScaleOfTheParentCounts) {
    PhysicsScene s;
    GameObject& parent = s.world().create_object("Parent");
    parent.set_local_scale({2, 2, 2});
    GameObject& child = s.world().create_object("Child", &parent);
    child.set_local_scale({1.5f, 1, 1});
    PhysicsScene::box(child);
    s.step();
    auto shapes = shapes_of(s, child);
    ASSERT_EQ(shapes.size(), 1u);
    // The scales multiply down the tree: 2 times 1.5 makes the unit box 3 wide in x, half of it
    // 1.5, and 2 wide in y and z.
    expect_shape(shapes[0], box_shape({1.5f, 1, 1}), {});
}

// A rope piece gets its capsule at run time and is rescaled every step.
TEST(PhysicsSystem, CollidersAddedChangedAndRescaledAtRunTimeTakeEffectNextStep) {
    PhysicsScene s;
    GameObject& piece = s.world().create_object("Piece");
    piece.set_local_scale({0.5f, 1, 1});
    s.step();
    EXPECT_TRUE(shapes_of(s, piece).empty());

    auto& capsule = piece.add_component<CapsuleCollider>();
    capsule.radius = 0.12f;
    // The height is given in the piece's own units: 2 at scale 0.5 is 1 in the world, and 3 once
    // the scale is 1.5. The radius stays at 0.12 since y and z keep their scale of 1.
    capsule.height = 2;
    capsule.direction = 0;
    PhysicsScene::body(piece, true);
    s.step();
    auto shapes = shapes_of(s, piece);
    ASSERT_EQ(shapes.size(), 1u);
    expect_shape(shapes[0], round_shape(ShapeKind::Capsule, 0.12f, 1, 0), {});
    EXPECT_EQ(s.physics.world().kind(s.physics.solid_body(piece)), BodyKind::Kinematic);

    piece.set_local_scale({1.5f, 1, 1});
    s.step();
    expect_shape(shapes_of(s, piece).at(0), round_shape(ShapeKind::Capsule, 0.12f, 3, 0), {});

    capsule.radius = 0.2f;
    // The centre scales too, 0.5 times 1.5 is 0.75. The fields are plain values written without
    // telling physics, which has to notice the change by itself at the next step.
    capsule.center = {0.5f, 0, 0};
    s.step();
    expect_shape(shapes_of(s, piece).at(0), round_shape(ShapeKind::Capsule, 0.2f, 3, 0, {0.75f, 0, 0}), {});

    capsule.set_enabled(false);
    s.step();
    EXPECT_TRUE(shapes_of(s, piece).empty());
    capsule.set_enabled(true);
    s.step();
    EXPECT_EQ(shapes_of(s, piece).size(), 1u);

    // Only the collider goes; the RigidBody stays on the piece. A rigid body with no collider left
    // has no body in the world, so the count drops to zero.
    s.world().destroy(capsule);
    s.step();
    EXPECT_TRUE(shapes_of(s, piece).empty());
    EXPECT_EQ(s.physics.world().body_count(), 0u);
}

TEST(PhysicsSystem, BadColliderIsLoggedOnceAndMendedByAChange) {
    PhysicsScene s;
    GameObject& o = s.world().create_object("Flat");
    // With no height the box can't be made into a shape. The same failure is met at each of the
    // three steps but may be logged just once, and the object has no solid body meanwhile. Any
    // later change of scale gives it another try.
    o.set_local_scale({1, 0, 1});
    PhysicsScene::box(o);
    s.step(3);
    int errors = 0;
    for (const LogLine& line : s.rt.log().lines())
        if (line.level == LogLevel::Error && line.text.find("Physics on Flat: ") == 0) ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(s.physics.solid_body(o).is_null());
    o.set_local_scale({1, 1, 1});
    s.step();
    EXPECT_FALSE(s.physics.solid_body(o).is_null());
}

// Body kinds by rigid body, solid and trigger colliders.
TEST(PhysicsSystem, BodyKinds) {
    // An object has up to two bodies, one for its solid colliders and one for its triggers. A kind
    // left empty means that body must be missing: asking the world for the kind of a null id gives
    // no value. With both present on a dynamic object, the solid one is dynamic and the trigger
    // one kinematic.
    struct Case {
        const char* name;
        bool rigid_body, kinematic, solid, trigger;
        std::optional<BodyKind> solid_kind, trigger_kind;
    };
    const Case cases[] = {
        {"collider_only", false, false, true, false, BodyKind::Static, std::nullopt},
        {"rigid_body", true, false, true, false, BodyKind::Dynamic, std::nullopt},
        {"kinematic", true, true, true, false, BodyKind::Kinematic, std::nullopt},
        {"trigger_only", false, false, false, true, std::nullopt, BodyKind::Static},
        {"trigger_on_a_rigid_body", true, false, false, true, std::nullopt, BodyKind::Dynamic},
        {"solid_and_trigger_on_a_rigid_body", true, false, true, true, BodyKind::Dynamic, BodyKind::Kinematic},
        {"solid_and_trigger_kinematic", true, true, true, true, BodyKind::Kinematic, BodyKind::Kinematic},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        GameObject& o = s.world().create_object(c.name);
        if (c.solid) PhysicsScene::box(o);
        if (c.trigger) PhysicsScene::sphere(o, 1, true);
        if (c.rigid_body) PhysicsScene::body(o, c.kinematic);
        s.step();
        EXPECT_EQ(s.physics.world().kind(s.physics.solid_body(o)), c.solid_kind) << c.name;
        EXPECT_EQ(s.physics.world().kind(s.physics.trigger_body(o)), c.trigger_kind) << c.name;
        if (c.solid && c.trigger) {
            // Both bodies carry the same user, so events of either lead back to the one object.
            EXPECT_EQ(s.physics.world().user(s.physics.solid_body(o)), s.physics.world().user(s.physics.trigger_body(o)));
        }
    }
}

TEST(PhysicsSystem, RigidBodyAddedSwitchedAndRemovedAtRunTime) {
    PhysicsScene s;
    GameObject& o = s.world().create_object("O");
    PhysicsScene::box(o);
    s.step();
    // The body is looked up anew at each call, as a change of kind may replace it and leave an id
    // kept from before stale.
    auto kind = [&] { return s.physics.world().kind(s.physics.solid_body(o)); };
    EXPECT_EQ(kind(), BodyKind::Static);
    RigidBody& rb = PhysicsScene::body(o);
    s.step();
    EXPECT_EQ(kind(), BodyKind::Dynamic);
    rb.kinematic = true;
    s.step();
    EXPECT_EQ(kind(), BodyKind::Kinematic);
    // Destroying the component alone leaves the collider, which goes back to a static body. The
    // count of 1 shows that no body of an earlier kind was left in the world.
    s.world().destroy(rb);
    s.step();
    EXPECT_EQ(kind(), BodyKind::Static);
    EXPECT_EQ(s.physics.world().body_count(), 1u);
}

TEST(PhysicsSystem, VelocityMovesTheObjectAndFrozenAxesStayPut) {
    PhysicsScene s;
    GameObject& o = s.world().create_object("O");
    PhysicsScene::sphere(o);
    RigidBody& rb = PhysicsScene::body(o, false, kFreezePositionY);
    rb.set_velocity({5, 5, 0});
    EXPECT_EQ(rb.velocity(), (Vec3{5, 5, 0}));  // kept until the body exists
    s.step(10);
    // Ten steps of 0.02 s at speed 5 make 1 unit along x. The frozen y is exact, and its velocity
    // reads 0 once the body exists, although 5 was what had been set before.
    EXPECT_NEAR(o.position().x, 1.0f, 1e-3f);
    EXPECT_EQ(o.position().y, 0.0f);
    EXPECT_NEAR(rb.velocity().x, 5.0f, 1e-3f);
    EXPECT_EQ(rb.velocity().y, 0.0f);
}

TEST(PhysicsSystem, DestroyedObjectLosesItsBodies) {
    PhysicsScene s;
    GameObject& o = s.world().create_object("O");
    PhysicsScene::box(o);
    PhysicsScene::sphere(o, 1, true);
    s.step();
    // The solid box and the trigger sphere make two bodies, but the object is tracked once. Both
    // counts must fall to zero, or destroyed objects would pile up in a long run.
    EXPECT_EQ(s.physics.world().body_count(), 2u);
    EXPECT_EQ(s.physics.tracked_count(), 1u);
    s.world().destroy(o);
    s.step();
    EXPECT_EQ(s.physics.world().body_count(), 0u);
    EXPECT_EQ(s.physics.tracked_count(), 0u);
}

// Gravity comes from the active scene, handed on at each load; none by
// default, and none again after a scene that sets none.
TEST(PhysicsSystem, GravityFromTheActiveScene) {
    struct Case {
        const char* name;
        std::vector<bool> scenes_with_gravity;  // loaded in this order, the last one checked
        bool falls;
    };
    const Case cases[] = {
        {"a scene without gravity", {false}, false},
        {"a scene with gravity", {true}, true},
        {"a scene without gravity after one with", {true, false}, false},
        {"a scene with gravity after one without", {false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        std::string path = ::testing::TempDir() + "physys_gravity.json";
        for (bool with_gravity : c.scenes_with_gravity) {
            {
                FILE* f = std::fopen(path.c_str(), "w");
                ASSERT_TRUE(f);
                std::fputs(with_gravity ? R"({"name": "G", "gravity": [0, -10, 0], "objects": [
                {"name": "Ball", "components": [{"type": "SphereCollider"}, {"type": "RigidBody"}]}]})"
                                        : R"({"name": "G", "objects": [
                {"name": "Ball", "components": [{"type": "SphereCollider"}, {"type": "RigidBody"}]}]})",
                           f);
                std::fclose(f);
            }
            s.rt.scenes().load_file(path);
            // One step goes to the load and 25 steps of 0.02 s to the fall. Half of 10 times 0.5
            // squared is 1.25; moving in steps comes to about 1.3, which the tolerance of 0.1
            // allows for.
            s.step(26);  // the load, then half a second
        }
        // The ball is looked up after the last load, since each scene of the case brings its own.
        GameObject* ball = s.world().find("Ball");
        ASSERT_TRUE(ball);
        if (c.falls)
            EXPECT_NEAR(ball->position().y, -0.5f * 10 * 0.25f, 0.1f);
        else
            EXPECT_EQ(ball->position().y, 0.0f);
    }
}

// Picking: nearest along the ray, triggers included, 2D by depth.
TEST(PhysicsSystem, PickFindsTheNearestCollider) {
    PhysicsScene s;
    GameObject& near_box = s.world().create_object("Near");
    near_box.set_position({0, 0, -2});
    PhysicsScene::box(near_box);
    GameObject& far_box = s.world().create_object("Far");
    far_box.set_position({0, 0, 2});
    PhysicsScene::box(far_box);
    GameObject& trigger = s.world().create_object("Trigger");
    trigger.set_position({3, 0, 0});
    PhysicsScene::sphere(trigger, 0.5f, true);
    GameObject& flat = s.world().create_object("Flat");
    flat.set_position({-3, 0, 1});
    flat.add_component<CircleCollider2D>().radius = 0.5f;
    s.step();

    // A pick runs from its first point to its second, so swapping the two turns the ray round:
    // from the back the box at z = -2 comes first, from the front the one at z = 2. The other
    // objects stand 3 units to the side, out of this ray's way.
    const Vec3 back{0, 0, -10}, front{0, 0, 10};
    EXPECT_EQ(s.physics.pick(back, front), &near_box);
    EXPECT_EQ(s.physics.pick(front, back), &far_box);
    EXPECT_EQ(s.physics.pick({3, 0, -10}, {3, 0, 10}), &trigger);
    EXPECT_EQ(s.physics.pick({-3, 0.2f, -10}, {-3, 0.2f, 10}), &flat);
    EXPECT_EQ(s.physics.pick({6, 6, -10}, {6, 6, 10}), nullptr);

    // A 3D collider in front of a 2D one wins by depth, and the other way round.
    GameObject& cover = s.world().create_object("Cover");
    // The cover is 0.5 deep, so at z = -1 it is met before the circle at z = 1, and at z = 3 after
    // it. Both are candidates for the same ray, and the depth alone decides.
    cover.set_position({-3, 0, -1});
    PhysicsScene::box(cover, {0.5f, 0.5f, 0.5f});
    s.step();
    EXPECT_EQ(s.physics.pick({-3, 0, -10}, {-3, 0, 10}), &cover);
    cover.set_position({-3, 0, 3});
    s.step();
    EXPECT_EQ(s.physics.pick({-3, 0, -10}, {-3, 0, 10}), &flat);

    // Unlike the destroyed box below, an object switched off is given a step here before the ray
    // is cast again.
    near_box.set_active(false);
    s.step();
    EXPECT_EQ(s.physics.pick(back, front), &far_box);
    s.world().destroy(far_box);  // absent at once, before the next step
    EXPECT_EQ(s.physics.pick(back, front), nullptr);
}

// The pointer's world picking goes through the colliders once physics is in.
class Tap : public Component, public PointerDownHandler {
public:
    static constexpr const char* kTypeName = "Tap";
    int downs = 0;
    void on_pointer_down(const PointerEvent&) override { ++downs; }
};

TEST(PhysicsSystem, PointerPressesTheObjectUnderTheCollider) {
    RuntimeOptions o = testing::physics_options();
    // The options' own function is copied first and called from the new one. Putting the new one
    // in its place without that would lose the types the physics scene needs.
    auto base = o.register_types;
    o.register_types = [base](TypeRegistry& t) {
        base(t);
        t.add<Tap>();
    };
    PhysicsScene s(o);
    GameObject& cam = s.world().create_object("Main Camera");
    cam.set_position({0, 0, -10});
    Camera& camera = cam.add_component<Camera>();
    camera.size = 5;
    // Pressed 1.2 units off its centre, still inside its wide box.
    GameObject& wide = s.world().create_object("Wide");
    PhysicsScene::box(wide, {3, 1, 1});
    Tap& tap = wide.add_component<Tap>();
    // The box needs its body before the press, as the pick goes through the physics world.
    s.step();
    PointerInput* pointer = s.rt.subsystem<PointerInput>();
    ASSERT_TRUE(pointer);
    // Camera and pointer work in screen points, so the world point is converted first. The box is
    // 3 wide and reaches 1.5 from its centre, so 1.2 is still a hit. The press is handled during
    // the next step, and must reach the handler once.
    pointer->press(camera.world_to_screen({1.2f, 0, 0}).xy());
    s.step();
    EXPECT_EQ(tap.downs, 1);
}

}  // namespace
}  // namespace wrapline
