// A resting body's predicted pose and broadphase bounds, kept by the world
// instead of worked out every step, are bit for bit what Bullet's own world
// works out for the same body, also after the step's length changes.
#include <gtest/gtest.h>

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/resting_dynamics_world.h"

namespace wrapline {
namespace {

template <class World>
struct Scene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    btCapsuleShapeX shape{0.08f, 0.6f};
    std::unique_ptr<btRigidBody> body;

    Scene() {
        world.setGravity(btVector3(0, -9.8f, 0));
        btVector3 inertia;
        shape.calculateLocalInertia(1, inertia);
        body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &shape, inertia));
        body->setUserIndex(3);
        body->setCenterOfMassTransform(btTransform(btQuaternion(btVector3(0, 0, 1), 0.3f), btVector3(1, 2, 0)));
        world.addRigidBody(body.get());
    }
    ~Scene() { world.removeRigidBody(body.get()); }

    // After a step, the body is laid back and held, with a drift left in it
    // as the solver leaves a piece pushed against what it lies on.
    void rest() {
        body->setCenterOfMassTransform(btTransform(btQuaternion(btVector3(0, 0, 1), 0.3f), btVector3(1, 2, 0)));
        body->setLinearVelocity(btVector3(0.25f, -0.5f, 0));
        body->setAngularVelocity(btVector3(0, 0, 1.5f));
        body->forceActivationState(DISABLE_SIMULATION);
    }
};

bool same(const btTransform& a, const btTransform& b) { return a == b; }

// Bullet's own world and ours, stepped alike, their bodies brought to rest
// after a first step; ours keeps its rest's prediction.
struct SideBySide {
    Scene<btDiscreteDynamicsWorld> plain;
    Scene<RestingDynamicsWorld> kept;

    SideBySide() {
        step(0.02f);
        plain.rest();
        kept.rest();
        kept.world.begin_rest(*kept.body);
    }
    void step(float dt) {
        plain.world.stepSimulation(dt, 0, dt);
        kept.world.stepSimulation(dt, 0, dt);
    }
};

TEST(RestingDynamicsWorld, KeptPredictionAndBoundsAreBulletsOwn) {
    SideBySide both;
    auto& [plain, kept] = both;
    const float steps[] = {0.02f, 0.02f, 0.02f, 0.01f, 0.01f, 0.02f, 0.02f};
    for (float dt : steps) {
        both.step(dt);
        SCOPED_TRACE(dt);
        EXPECT_TRUE(same(plain.body->getInterpolationWorldTransform(), kept.body->getInterpolationWorldTransform()));
        EXPECT_TRUE(same(plain.body->getWorldTransform(), kept.body->getWorldTransform()));
        const btBroadphaseProxy* p = plain.body->getBroadphaseHandle();
        const btBroadphaseProxy* k = kept.body->getBroadphaseHandle();
        EXPECT_EQ(p->m_aabbMin, k->m_aabbMin);
        EXPECT_EQ(p->m_aabbMax, k->m_aabbMax);
    }
}

// Woken, the body is predicted and bounded afresh every step, as Bullet does.
TEST(RestingDynamicsWorld, AnEndedRestIsWorkedOutAgain) {
    SideBySide both;
    auto& [plain, kept] = both;
    for (int i = 0; i < 3; ++i) both.step(0.02f);
    for (auto* s : {plain.body.get(), kept.body.get()}) {
        s->forceActivationState(ACTIVE_TAG);
        s->setLinearVelocity(btVector3(-1, 0, 0));
    }
    kept.world.end_rest(*kept.body);
    for (int i = 0; i < 4; ++i) {
        both.step(0.02f);
        EXPECT_TRUE(same(plain.body->getWorldTransform(), kept.body->getWorldTransform())) << "step " << i;
        EXPECT_EQ(plain.body->getBroadphaseHandle()->m_aabbMin, kept.body->getBroadphaseHandle()->m_aabbMin);
    }
}

}  // namespace
}  // namespace wrapline
