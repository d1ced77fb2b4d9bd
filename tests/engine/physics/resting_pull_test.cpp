// A resting piece's pose is not pulled into its object while it rests, yet
// the object follows its body again as soon as anything wakes it.
#include <gtest/gtest.h>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_system.h"
#include "support/physics_scene.h"

namespace wrapline {
namespace {

using testing::PhysicsScene;

constexpr uint64_t kGroup = 99;
const Vec3 kLaid{0, 0.55f, 0};

// A rope's piece pressed a little into a box, laid back each step as a rope lays it.
struct LaidPiece {
    PhysicsScene s;
    GameObject& box = s.make("Box", {});
    GameObject& piece = s.make("Piece", kLaid);

    LaidPiece() {
        PhysicsScene::box(box);
        CapsuleCollider& c = piece.add_component<CapsuleCollider>();
        c.radius = 0.12f;
        c.height = 0.8f;
        c.direction = 0;
        PhysicsScene::body(piece);
        s.step();
        s.physics.set_pair_group(piece, kGroup);
    }
    BodyId body() const { return s.physics.solid_body(piece); }
    bool resting() const { return s.physics.world().is_resting(body()); }
    void lay_and_step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            if (!(piece.position() == kLaid) || !(piece.rotation() == Quat{})) {
                piece.set_position(kLaid);
                piece.set_rotation({});
            }
            s.step();
        }
    }
};

TEST(RestingPull, TheObjectHoldsWhileItRestsAndFollowsOnceWoken) {
    LaidPiece p;
    for (int i = 0; i < 20 && !p.resting(); ++i) p.lay_and_step();
    ASSERT_TRUE(p.resting());
    p.s.step(10);  // no laying now: a resting piece holds on its own
    EXPECT_TRUE(p.resting());
    EXPECT_EQ(p.piece.position(), kLaid);
    EXPECT_EQ(p.s.physics.world().get_transform(p.body())->position, kLaid);

    // Moved by code: the body goes there and the object is not pulled back.
    const Vec3 away{0, 3, 0};
    p.piece.set_position(away);
    p.s.step();
    EXPECT_FALSE(p.resting());
    EXPECT_EQ(p.s.physics.world().get_transform(p.body())->position, away);
    EXPECT_EQ(p.piece.position(), away);

    // Awake, the solver's motion reaches the object again.
    p.s.physics.world().set_linear_velocity(p.body(), {2, 0, 0});
    p.s.step(5);
    EXPECT_GT(p.piece.position().x, 0.1f);
    EXPECT_EQ(p.piece.position(), p.s.physics.world().get_transform(p.body())->position);
}

}  // namespace
}  // namespace wrapline
