// The real rope on scene objects with colliders: it wraps around the bodies
// the physics system made for two boxes, and unwraps, as the hand is moved by
// code; anchored and cut every frame, it reels the hand in along its path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/rope/rope.h"
#include "engine/runtime.h"
#include "support/physics_scene.h"

namespace wrapline {
namespace {

using testing::PhysicsScene;

// Names the objects its own object touched.
class TouchLog : public Component {
public:
    static constexpr const char* kTypeName = "TouchLog";
    std::vector<std::string> touched;
    void on_collision_enter(const Collision& c) override { note(c); }
    void on_collision_stay(const Collision& c) override { note(c); }

private:
    void note(const Collision& c) {
        if (c.other) touched.push_back(c.other->name());
    }
};

RuntimeOptions rope_options() {
    RuntimeOptions o = testing::physics_options();
    auto base = o.register_types;
    o.register_types = [base](TypeRegistry& t) {
        base(t);
        if (!t.find(Rope::kTypeName)) t.add<Rope>();
        t.add<TouchLog>();
    };
    return o;
}

// Anchor far below two boxes turned 45 degrees; the hand slides left and
// right above them, so the rope bends at one corner of each box.
class RopeAroundBoxes : public ::testing::Test {
protected:
    PhysicsScene s{rope_options()};
    GameObject& anchor = s.world().create_object("Anchor");
    GameObject& hand = s.world().create_object("Hand");
    GameObject* rope_object = nullptr;
    Rope* rope = nullptr;
    std::vector<int> counts;  // child counts, repeats collapsed

    void SetUp() override {
        anchor.set_position({0, -10, 0});
        hand.set_position({3, 5, 0});
        PhysicsScene::sphere(hand, 0.45f);
        PhysicsScene::body(hand, false, RigidBody::freeze_all());  // as the game's hand
        for (Vec3 at : {Vec3{0, 0, 0}, Vec3{-1.5f, 3, 0}}) {
            GameObject& b = s.world().create_object("Box");
            b.set_position(at);
            b.set_rotation(Quat::axis_angle({0, 0, 1}, 45));
            PhysicsScene::box(b);
        }
        rope_object = &s.world().create_object("Rope");
        rope = &rope_object->add_component<Rope>();
        rope->front = &anchor;
        rope->back = &hand;
        rope->awake();  // woke before its ends were set
        step();
    }

    void step() {
        s.step();
        // As the game does: each new piece gets a body and a capsule along its x.
        for (int i = 0; i < rope_object->child_count(); ++i) {
            GameObject& piece = *rope_object->child(i);
            if (piece.get_component<CapsuleCollider>()) continue;
            PhysicsScene::body(piece, true);
            auto& c = piece.add_component<CapsuleCollider>();
            c.radius = 0.05f;
            c.height = 2;
            c.direction = 0;
            piece.add_component<TouchLog>();
        }
        if (counts.empty() || counts.back() != rope_object->child_count()) counts.push_back(rope_object->child_count());
    }

    void slide_to(float x) {
        const float from = hand.position().x;
        const int n = int(std::abs(x - from) / 0.1f + 0.5f);
        for (int i = 1; i <= n; ++i) {
            hand.set_position({from + (x - from) * float(i) / float(n), 5, 0});
            step();
        }
    }
};

TEST_F(RopeAroundBoxes, WrapsAndUnwrapsPieceByPiece) {
    slide_to(-2.5f);
    EXPECT_EQ(rope->piece_count(), 3);
    // Each piece's capsule spans its stretch, one step behind the rope.
    step();
    auto points = rope->points();
    QueryFilter all;
    auto shapes = s.physics.world().query_shapes_near({-20, -20}, {20, 20}, all);
    for (int i = 0; i < rope_object->child_count(); ++i) {
        uint64_t user = PhysicsSystem::user_of(*rope_object->child(i));
        auto it = std::find_if(shapes.begin(), shapes.end(), [&](const WorldShape& w) { return w.user == user; });
        ASSERT_NE(it, shapes.end()) << i << " of " << rope_object->child_count();
        EXPECT_NEAR(it->height, distance(points[i], points[i + 1]), 1e-3f) << i;
    }
    slide_to(3);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 2, 1}));
    // The hand was only ever moved by code: the boxes never pushed it off its line.
    EXPECT_EQ(hand.position(), (Vec3{3, 5, 0}));
}

TEST_F(RopeAroundBoxes, AnchoredCutReelsTheBackEndInAlongThePath) {
    slide_to(-2.5f);
    ASSERT_EQ(rope->piece_count(), 3);
    const std::vector<Vec2> bends = rope->points();  // anchor, two corners, hand
    rope->set_anchor_front(true);
    const float held = rope->held_length();
    counts.clear();
    float closest[2] = {1e9f, 1e9f};
    int frames = 0;
    for (; frames < 400 && rope->held_length() >= 0.1f; ++frames) {
        rope->cut(0.1f);
        step();
        for (int k = 0; k < 2; ++k) closest[k] = std::min(closest[k], distance(hand.position().xy(), bends[k + 1]));
        // The rope holds what is left of it, and the hand is its back end.
        EXPECT_NEAR(rope->length(), rope->held_length(), 0.02f) << frames;
        EXPECT_NEAR(distance(hand.position().xy(), rope->points().back()), 0.0f, 1e-3f) << frames;
    }
    EXPECT_NEAR(float(frames), held / 0.1f, 2.0f);
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1}));
    // It came back past both corners and ended at the anchor.
    EXPECT_LT(closest[0], 0.1f);
    EXPECT_LT(closest[1], 0.1f);
    EXPECT_LT(distance(hand.position().xy(), anchor.position().xy()), 0.15f);
}

TEST_F(RopeAroundBoxes, ItsPiecesTouchNeitherOneAnotherNorItsEnds) {
    PhysicsScene::sphere(anchor, 0.3f);
    TouchLog& at_hand = hand.add_component<TouchLog>();
    TouchLog& at_anchor = anchor.add_component<TouchLog>();
    slide_to(-2.5f);
    slide_to(3);
    slide_to(-2.5f);
    ASSERT_EQ(rope->piece_count(), 3);
    // Laid end to end at the bends, the pieces overlap each other and the ends.
    EXPECT_EQ(at_hand.touched, std::vector<std::string>{});
    EXPECT_EQ(at_anchor.touched, std::vector<std::string>{});
    for (int i = 0; i < rope_object->child_count(); ++i)
        for (const std::string& name : rope_object->child(i)->get_component<TouchLog>()->touched)
            EXPECT_EQ(name, "Box") << "piece " << i;
}

// A piece whose stretch has not moved is not laid out again, but one that
// something else moved, or whose rope object moved, is put back on its stretch.
TEST_F(RopeAroundBoxes, PiecesMovedBySomethingElseGoBackOnTheirStretches) {
    slide_to(-2.5f);
    ASSERT_EQ(rope->piece_count(), 3);
    GameObject& first = *rope_object->child(0);
    const Vec3 laid = first.position();
    const Quat turned = first.rotation();
    first.set_position(laid + Vec3{0.5f, 0, 0});
    first.set_rotation(Quat{});
    step();
    EXPECT_EQ(first.position(), laid);
    EXPECT_EQ(first.rotation(), turned);
    first.set_local_scale(first.local_scale() * 2.0f);
    step();
    EXPECT_EQ(first.position(), laid);

    // The rope object moved: every piece stays on its stretch in the world.
    rope_object->set_position({1, 2, 0});
    step();
    auto points = rope->points();
    for (int i = 0; i < rope_object->child_count(); ++i) {
        const Vec3 mid = rope_object->child(i)->position();
        const Vec2 want = (points[size_t(i)] + points[size_t(i) + 1]) * 0.5f;
        EXPECT_NEAR(mid.x, want.x, 1e-4f) << i;
        EXPECT_NEAR(mid.y, want.y, 1e-4f) << i;
    }
}

}  // namespace
}  // namespace wrapline
