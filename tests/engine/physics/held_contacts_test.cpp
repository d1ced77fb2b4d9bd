// A closed-form pair whose shapes and poses hold keeps last step's answer;
// the smallest change of either side works it out again.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/physics_world.h"

namespace wrapline {
namespace {

// A capsule and a box are set just touching or just apart, stepped until their state is settled,
// and then one side is changed. The single event of the next step tells whether the pair was
// looked at afresh.
constexpr float kDt = 0.02f;

struct HeldPair {
    PhysicsWorld world;
    BodyId box, capsule;

    // A kinematic capsule lying on a static box, `gap` above its top face.
    explicit HeldPair(float gap) {
        BodyDef b;
        b.user = 1;
        b.kind = BodyKind::Static;
        b.shapes = {ShapeDef::box({0.5f, 0.5f, 0.5f})};
        box = world.add_body(b);
        BodyDef c;
        c.user = 2;
        c.kind = BodyKind::Kinematic;
        // The box's top face is at 0.5 and the capsule's radius is 0.12, so a centre at 0.62 just
        // touches. A gap of -0.01 puts it at 0.61, 0.01 deep.
        c.position = {0, 0.62f + gap, 0};
        c.shapes = {ShapeDef::capsule(0.12f, 0.8f, 0)};
        capsule = world.add_body(c);
    }

    ContactKind step() {
        world.step(kDt);
        EXPECT_LE(world.events().size(), 1u);
        // Neither body is a trigger, so TriggerLeave is free to mean that the step had no event.
        return world.events().empty() ? ContactKind::TriggerLeave : world.events().front().kind;
    }
};

constexpr ContactKind kNone = ContactKind::TriggerLeave;  // no event this step

TEST(HeldContacts, AStillPairStaysInContactStepAfterStep) {
    HeldPair s(-0.01f);
    EXPECT_EQ(s.step(), ContactKind::Begin);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(s.step(), ContactKind::Stay) << "step " << i;
}

TEST(HeldContacts, ASideThatMovesIsWorkedOutAgain) {
    struct Case {
        const char* name;
        float gap;
        void (*move)(HeldPair&);
        ContactKind then;
    };
    // The grown capsule keeps its centre at 0.63; its new radius of 0.14 reaches down to 0.49,
    // 0.01 inside the box.
    const Case cases[] = {
        {"capsule lifted clear", -0.001f,
         [](HeldPair& s) { s.world.move_kinematic(s.capsule, {0, 0.62f + 0.01f, 0}, {}); }, ContactKind::End},
        {"capsule lowered onto it", 0.01f,
         [](HeldPair& s) { s.world.move_kinematic(s.capsule, {0, 0.62f - 0.001f, 0}, {}); }, ContactKind::Begin},
        {"box moved away", -0.001f, [](HeldPair& s) { s.world.set_transform(s.box, {0, -0.5f, 0}, {}); },
         ContactKind::End},
        {"capsule grown into it", 0.01f,
         [](HeldPair& s) { s.world.set_shapes(s.capsule, {ShapeDef::capsule(0.14f, 0.8f, 0)}); }, ContactKind::Begin},
    };
    for (const Case& c : cases) {
        HeldPair s(c.gap);
        const ContactKind before = c.gap < 0 ? ContactKind::Stay : kNone;
        // This step's event goes unchecked, as a touching pair begins here and stays only from the
        // next step on.
        s.step();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(s.step(), before) << c.name;
        c.move(s);
        EXPECT_EQ(s.step(), c.then) << c.name;
    }
}

}  // namespace
}  // namespace wrapline
