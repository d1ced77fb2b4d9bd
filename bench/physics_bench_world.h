/*
 * Lays out one repeatable scene and its motion as plain functions, so that an engine world and a
 * bare Bullet world can be stepped through equal work. Poses come from the tick number alone, with
 * no state carried between ticks. RawBulletWorld adds the fixed parts as it is constructed; the
 * caller then adds the moving bodies, keeps the returned pointers and writes each tick's poses
 * into them before stepping.
 */
#pragma once
// The level-sized world both physics benchmarks step: where its boxes,
// triggers, hand and rope pieces are, the moves driven each tick, and the
// same world built in plain Bullet for the raw comparison.

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"

namespace wrapline::bench {

constexpr float kDt = 0.02f;
constexpr int kRopePieces = 6;
constexpr float kHandRadius = 0.45f;
constexpr float kRopeRadius = 0.08f;
// Tip to tip, caps included. Bullet's capsule height leaves the caps out, so the raw worlds pass
// 1.0 - 2 * 0.08 = 0.84.
constexpr float kPieceLength = 1.0f;
constexpr Vec3 kAnchor{-6, 5, 0};

struct Placed {
    Vec3 position;
    Vec3 half_extents;
};

inline std::vector<Placed> static_boxes() {
    std::vector<Placed> out;
    // Five columns by four rows, 2.5 apart; the integer division i / 5 picks the row. Box 7 is
    // column 2, row 1, at (0, -1.5).
    for (int i = 0; i < 20; ++i)
        out.push_back({{-5.0f + float(i % 5) * 2.5f, -4.0f + float(i / 5) * 2.5f, 0}, {0.6f, 0.6f, 0.6f}});
    return out;
}

inline std::vector<Placed> triggers() {
    std::vector<Placed> out;
    for (int i = 0; i < 10; ++i) {
        // 36 degrees apart on the radius 3 circle the hand follows, so a lap takes the hand
        // through each one.
        float a = float(i) * 2 * kPi / 10;
        out.push_back({{3 * std::cos(a), 3 * std::sin(a), 0}, {0.4f, 0.4f, 0.4f}});
    }
    return out;
}

// Where the hand and each rope piece are at tick `t`.
struct Moves {
    Vec3 hand;
    Vec3 piece[kRopePieces];
    Quat piece_rotation;
};

inline Moves moves_at(int t) {
    Moves m;
    float a = float(t) * 0.05f;
    m.hand = {3 * std::cos(a), 3 * std::sin(a), 0};
    Vec3 d = normalized(m.hand - kAnchor);
    m.piece_rotation = Quat::axis_angle({0, 0, 1}, std::atan2(d.y, d.x) * kRad2Deg);
    // Centres run from 0.65 to 7.15 along the ray towards the hand, 1.3 apart, leaving gaps of
    // 0.3. The hand sets only the direction, so the row can end short of it or past it.
    for (int i = 0; i < kRopePieces; ++i) m.piece[i] = kAnchor + d * (kPieceLength * (float(i) + 0.5f) * 1.3f);
    return m;
}

inline btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }

// A plain Bullet world with the filter groups our worlds use, no gravity,
// and the level's static boxes and triggers already in it.
struct RawBulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bodies keep plain pointers to their shapes, so shapes is declared before objects and
    // destroyed after it.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    RawBulletWorld() {
        world.setGravity(btVector3(0, 0, 0));
        for (const Placed& p : static_boxes()) add_static(p, false);
        for (const Placed& p : triggers()) add_static(p, true);
    }
    ~RawBulletWorld() {
        // Objects are destroyed before the world, whose destructor would otherwise reach freed
        // bodies.
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    RawBulletWorld(const RawBulletWorld&) = delete;
    RawBulletWorld& operator=(const RawBulletWorld&) = delete;

    void add_static(const Placed& p, bool trigger) {
        shapes.push_back(std::make_unique<btBoxShape>(to_bt(p.half_extents)));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.position.x, p.position.y, 0)));
        int flags = o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        // Leaving StaticFilter out of the mask keeps boxes and triggers from pairing with one
        // another.
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }

    btRigidBody* add_kinematic(std::unique_ptr<btCollisionShape> shape, Vec3 at) {
        shapes.push_back(std::move(shape));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
        info.m_startWorldTransform.setOrigin(to_bt(at));
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
        // Read before the move empties body. The world object keeps ownership, so callers must not
        // delete the pointer.
        btRigidBody* raw = body.get();
        objects.push_back(std::move(body));
        return raw;
    }

    // A dynamic body of mass 1 with every axis frozen.
    btRigidBody* add_frozen_dynamic(std::unique_ptr<btCollisionShape> shape, Vec3 at) {
        shapes.push_back(std::move(shape));
        btVector3 inertia(0, 0, 0);
        shapes.back()->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform.setOrigin(to_bt(at));
        auto body = std::make_unique<btRigidBody>(info);
        // Zero factors stop contacts from moving the body, yet Bullet still treats it as dynamic.
        // It can fall asleep, so the caller wakes it after moving it.
        body->setLinearFactor(btVector3(0, 0, 0));
        body->setAngularFactor(btVector3(0, 0, 0));
        world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        btRigidBody* raw = body.get();
        objects.push_back(std::move(body));
        return raw;
    }
};

}  // namespace wrapline::bench
