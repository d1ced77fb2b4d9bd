// A rope's piece laid again and again at one pose on what it lies on rests
// out of the solver, keeps its contacts, and wakes as it was when it is moved
// or a body that joins islands comes near.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/physics_world.h"

namespace wrapline {
namespace {

constexpr float kDt = 0.02f;
constexpr uint64_t kRope = 77;

// A piece pressed a little into a static box, as a wound piece lies on it.
struct WoundPiece {
    PhysicsWorld world;
    BodyId box, piece;
    Vec3 laid{0, 0.55f, 0};

    WoundPiece() {
        BodyDef b;
        b.user = 1;
        b.kind = BodyKind::Static;
        b.shapes = {ShapeDef::box({0.5f, 0.5f, 0.5f})};
        box = world.add_body(b);
        BodyDef p;
        p.user = 2;
        p.kind = BodyKind::Dynamic;
        p.position = laid;
        p.shapes = {ShapeDef::capsule(0.12f, 0.8f, 0)};
        p.group = kRope;
        piece = world.add_body(p);
    }

    // The owner lays the piece out again before each step when the solver
    // pushed it off its pose, as a rope and the physics system do.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            const Pose now = *world.get_transform(piece);
            if (!(now.position == laid) || !(now.rotation == Quat{})) world.set_transform(piece, laid, {});
            world.step(kDt);
        }
    }

    // This step's contact of the piece with the box, if any.
    std::vector<ContactKind> contacts() const {
        std::vector<ContactKind> out;
        for (const ContactEvent& e : world.events())
            if ((e.a == box && e.b == piece) || (e.a == piece && e.b == box)) out.push_back(e.kind);
        return out;
    }

    BodyId add_ball(Vec3 at, Vec3 velocity = {}) {
        BodyDef d;
        d.user = 3;
        d.kind = BodyKind::Dynamic;
        d.position = at;
        d.shapes = {ShapeDef::sphere(0.2f)};
        BodyId id = world.add_body(d);
        world.set_linear_velocity(id, velocity);
        return id;
    }
};

TEST(RestingPieces, ALaidStillPieceRestsAndKeepsItsContactEveryStep) {
    WoundPiece s;
    s.step();
    EXPECT_EQ(s.contacts(), std::vector<ContactKind>{ContactKind::Begin});
    s.step(5);
    ASSERT_TRUE(s.world.is_resting(s.piece));
    for (int i = 0; i < 50; ++i) {
        s.step();
        EXPECT_EQ(s.contacts(), std::vector<ContactKind>{ContactKind::Stay}) << "step " << i;
        EXPECT_TRUE(s.world.is_resting(s.piece));
        // Resting means not pushed: the body holds its laid pose.
        EXPECT_EQ(s.world.get_transform(s.piece)->position, s.laid);
    }
}

TEST(RestingPieces, APieceNotInAPairGroupNeverRests) {
    WoundPiece s;
    s.world.set_group(s.piece, 0, 0);
    s.step(20);
    EXPECT_FALSE(s.world.is_resting(s.piece));
}

TEST(RestingPieces, APieceLaidElsewhereWakesAndItsContactEnds) {
    WoundPiece s;
    s.step(10);
    ASSERT_TRUE(s.world.is_resting(s.piece));
    s.laid = {0, 3, 0};
    s.step();
    EXPECT_FALSE(s.world.is_resting(s.piece));
    EXPECT_EQ(s.contacts(), std::vector<ContactKind>{ContactKind::End});
}

// Every change to the body wakes it; none may leave it out of the solver.
TEST(RestingPieces, ChangesToTheBodyWakeIt) {
    struct Case {
        const char* name;
        void (*change)(WoundPiece&);
    };
    const Case cases[] = {
        {"velocity", [](WoundPiece& s) { s.world.set_linear_velocity(s.piece, {0, 1, 0}); }},
        {"shapes", [](WoundPiece& s) { s.world.set_shapes(s.piece, {ShapeDef::capsule(0.12f, 1.0f, 0)}); }},
        {"constraints", [](WoundPiece& s) { s.world.set_constraints(s.piece, kFreezePositionZ); }},
        {"group", [](WoundPiece& s) { s.world.set_group(s.piece, kRope + 1, 0); }},
        {"disabled", [](WoundPiece& s) { s.world.set_enabled(s.piece, false); }},
    };
    for (const Case& c : cases) {
        WoundPiece s;
        s.step(10);
        ASSERT_TRUE(s.world.is_resting(s.piece)) << c.name;
        c.change(s);
        EXPECT_FALSE(s.world.is_resting(s.piece)) << c.name;
        s.world.set_enabled(s.piece, true);
        s.world.step(kDt);
        EXPECT_FALSE(s.world.is_resting(s.piece)) << c.name << ": rests again only after steady steps";
    }
}

TEST(RestingPieces, APieceBesideABodyThatJoinsIslandsStaysAwake) {
    WoundPiece s;
    // Sleeping or not, a ball within the piece's bounds shares its island.
    s.add_ball({0.3f, 0.75f, 0});
    s.step(20);
    EXPECT_FALSE(s.world.is_resting(s.piece));
}

TEST(RestingPieces, ABodyComingNearWakesTheRestingPieceBeforeTheyPair) {
    WoundPiece s;
    s.step(10);
    ASSERT_TRUE(s.world.is_resting(s.piece));
    const BodyId ball = s.add_ball({0, 3, 0}, {0, -10, 0});
    bool met = false;
    for (int i = 0; i < 40 && !met; ++i) {
        s.step();
        // Sharing the ball's island while resting, the solver would move it.
        if (s.world.is_resting(s.piece)) {
            EXPECT_EQ(s.world.get_transform(s.piece)->position, s.laid) << "step " << i;
        }
        for (const ContactEvent& e : s.world.events())
            if ((e.a == ball && e.b == s.piece) || (e.a == s.piece && e.b == ball)) met = true;
    }
    ASSERT_TRUE(met) << "the ball never reached the piece";
    EXPECT_FALSE(s.world.is_resting(s.piece));
    // Solved together, the piece stops the ball: it does not pass through.
    EXPECT_GT(s.world.get_transform(ball)->position.y, 0.55f);
}

TEST(RestingPieces, ARestingPieceCanBeRemoved) {
    WoundPiece s;
    s.step(10);
    ASSERT_TRUE(s.world.is_resting(s.piece));
    EXPECT_TRUE(s.world.remove_body(s.piece));
    EXPECT_FALSE(s.world.is_resting(s.piece));
    s.world.step(kDt);
    EXPECT_EQ(s.world.body_count(), 1u);
}

}  // namespace
}  // namespace wrapline
