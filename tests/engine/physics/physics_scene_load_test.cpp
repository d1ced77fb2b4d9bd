// Physics components from scene files through the real scene loader.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/runtime.h"
#include "engine/scene/scene_loader.h"
#include "support/physics_scene.h"

namespace wrapline {
namespace {

using testing::PhysicsScene;

// References colliders by their base type and by their own.
class ColliderHolder : public Component {
public:
    static constexpr const char* kTypeName = "ColliderHolder";
    Ref<Collider> any;
    Ref<CapsuleCollider> capsule;
    Ref<Collider2D> flat;
    // The names given here are the keys that the Refs object in kScene uses, so renaming a field
    // needs the same change in the scene text.
    static void reflect(TypeBuilder<ColliderHolder>& t) {
        t.field("any", &ColliderHolder::any).field("capsule", &ColliderHolder::capsule).field("flat", &ColliderHolder::flat);
    }
};

RuntimeOptions options() {
    RuntimeOptions o = testing::physics_options();
    // The callback is copied out before the member is replaced, and the new lambda keeps that
    // copy. Without it the assignment would drop the registrations that physics_options supplied,
    // and the scene's other component types would be lost.
    auto base = o.register_types;
    o.register_types = [base](TypeRegistry& t) {
        base(t);
        t.add<ColliderHolder>();
    };
    return o;
}

// Hand has a misspelt constraint between two good ones, and both a solid and a trigger collider.
// Line has three 2D colliders, and its polygon mixes points of two and three numbers. Refs names
// objects, not components, so the type of the field has to choose the component.
const char* kScene = R"({ "name": "Physics", "objects": [
    { "name": "Hand", "position": [-3, 0, 0], "components": [
        { "type": "RigidBody", "constraints": ["freeze_rotation", "freez_all", "freeze_position_z"],
          "kinematic": false, "mass": 2.5 },
        { "type": "SphereCollider", "radius": 0.45, "center": [0, 0.1, 0] },
        { "type": "BoxCollider", "size": [2, 2, 2], "trigger": true } ] },
    { "name": "Post", "components": [
        { "type": "RigidBody", "kinematic": true },
        { "type": "CapsuleCollider", "radius": 0.12, "height": 3, "direction": 0, "center": [0.5, 0, 0] } ] },
    { "name": "Line", "position": [0, 5, 0], "components": [
        { "type": "RigidBody2D", "kinematic": true, "gravity_scale": 0.5 },
        { "type": "CircleCollider2D", "radius": 0.3 },
        { "type": "BoxCollider2D", "size": [1, 0.5], "center": [1, 0] },
        { "type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1, 0]], "trigger": true } ] },
    { "name": "Refs", "components": [
        { "type": "ColliderHolder", "any": "@Post", "capsule": "@Post", "flat": "@Line" } ] } ] })";

TEST(PhysicsSceneLoad, EveryComponentWithABrokenConstraintText) {
    PhysicsScene s(options());
    SceneLoader loader(s.rt.types(), s.rt.assets());
    ParsedScene parsed = loader.parse_text(kScene, "physics.json");
    // The document is dereferenced below, so a failed parse must end the test here, with the
    // parser's message.
    ASSERT_TRUE(parsed.doc) << parsed.first_error();
    loader.instantiate(*parsed.doc, s.world());

    GameObject& hand = *s.world().find("Hand");
    RigidBody& rb = *hand.get_component<RigidBody>();
    EXPECT_EQ(rb.constraints(), kFreezeRotation | kFreezePositionZ);  // the broken text is skipped
    EXPECT_FALSE(rb.kinematic);
    EXPECT_EQ(rb.mass, 2.5f);
    bool logged = false;
    for (const LogLine& line : s.rt.log().lines())
        logged |= line.level == LogLevel::Error &&
                  line.text.find("RigidBody on Hand: unknown constraint \"freez_all\"") != std::string::npos;
    EXPECT_TRUE(logged);
    auto& sphere = *hand.get_component<SphereCollider>();
    EXPECT_EQ(sphere.radius, 0.45f);
    EXPECT_EQ(sphere.center, (Vec3{0, 0.1f, 0}));
    EXPECT_FALSE(sphere.trigger);
    auto& box = *hand.get_component<BoxCollider>();
    EXPECT_EQ(box.size, (Vec3{2, 2, 2}));
    EXPECT_TRUE(box.trigger);

    GameObject& post = *s.world().find("Post");
    auto& capsule = *post.get_component<CapsuleCollider>();
    EXPECT_EQ(capsule.radius, 0.12f);
    EXPECT_EQ(capsule.height, 3.0f);
    EXPECT_EQ(capsule.direction, 0);
    EXPECT_EQ(capsule.center, (Vec3{0.5f, 0, 0}));
    EXPECT_TRUE(post.get_component<RigidBody>()->kinematic);

    GameObject& line = *s.world().find("Line");
    EXPECT_TRUE(line.get_component<RigidBody2D>()->kinematic);
    EXPECT_EQ(line.get_component<RigidBody2D>()->gravity_scale, 0.5f);
    EXPECT_EQ(line.get_component<CircleCollider2D>()->radius, 0.3f);
    // Two numbers in the text fill x and y of a Vec3 and leave z at 0; the center and the first
    // two polygon points rely on the same rule.
    EXPECT_EQ(line.get_component<BoxCollider2D>()->size, (Vec3{1, 0.5f, 0}));
    EXPECT_EQ(line.get_component<BoxCollider2D>()->center, (Vec3{1, 0, 0}));
    auto& poly = *line.get_component<PolygonCollider2D>();
    EXPECT_EQ(poly.points, (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    EXPECT_TRUE(poly.trigger);

    auto& refs = *s.world().find("Refs")->get_component<ColliderHolder>();
    // Post has a single collider, so the field of the base type and the field of the exact type
    // must both resolve to that capsule.
    EXPECT_EQ(refs.any.get(), &capsule);
    EXPECT_EQ(refs.capsule.get(), &capsule);
    // With three 2D colliders on Line, the reference must settle on the same one that
    // get_component gives for the base type.
    EXPECT_EQ(refs.flat.get(), line.get_component<Collider2D>());

    // Bodies are made during a step, so the lookups below have to come after it.
    s.step();
    PhysicsWorld& w = s.physics.world();
    EXPECT_EQ(w.kind(s.physics.solid_body(hand)), BodyKind::Dynamic);
    // Hand's trigger collider gets a body of its own beside the solid one. That body is kinematic
    // even though the rigid body is dynamic; the solid body alone is simulated as dynamic.
    EXPECT_EQ(w.kind(s.physics.trigger_body(hand)), BodyKind::Kinematic);
    EXPECT_EQ(w.kind(s.physics.solid_body(post)), BodyKind::Kinematic);
    EXPECT_FALSE(s.physics.body_2d(line).is_null());
    // Hand has two bodies and Post has one, 2 + 1 = 3. Line's body lives in the 2D world and does
    // not count here.
    EXPECT_EQ(w.body_count(), 3u);

    // A clone reads its constraints from the copied texts.
    GameObject& copy = s.world().clone(hand, {5, 0, 0});
    EXPECT_EQ(copy.get_component<RigidBody>()->constraints(), kFreezeRotation | kFreezePositionZ);
    s.step();
    EXPECT_EQ(w.kind(s.physics.solid_body(copy)), BodyKind::Dynamic);
}

// A value of the wrong JSON shape, such as a bare string where a list of constraint names belongs
// or a point with one number, fails the whole parse. An unknown constraint text in a proper list
// is milder: it is logged and skipped.
TEST(PhysicsSceneLoad, WrongValueTypesNameTheField) {
    struct Case {
        const char* component;
        const char* field;
    };
    const Case cases[] = {
        {R"({ "type": "RigidBody", "constraints": "freeze_all" })", "constraints"},
        {R"({ "type": "SphereCollider", "radius": "big" })", "radius"},
        {R"({ "type": "BoxCollider", "size": 3 })", "size"},
        {R"({ "type": "PolygonCollider2D", "points": [[1]] })", "points"},
        {R"({ "type": "CapsuleCollider", "direction": [1] })", "direction"},
    };
    PhysicsScene s(options());
    SceneLoader loader(s.rt.types(), s.rt.assets());
    for (const Case& c : cases) {
        std::string text = std::string(R"({ "name": "Bad", "objects": [ { "name": "O", "components": [ )") +
                           c.component + " ] } ] }";
        ParsedScene parsed = loader.parse_text(text, "bad.json");
        EXPECT_FALSE(parsed.doc) << c.component;
        // The message is searched for the field name, not compared in full, so its wording may
        // change as long as the field can still be found from it.
        EXPECT_NE(parsed.first_error().find(c.field), std::string::npos) << parsed.first_error();
    }
}

}  // namespace
}  // namespace wrapline
