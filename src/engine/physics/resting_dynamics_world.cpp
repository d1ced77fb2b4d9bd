#include "engine/physics/resting_dynamics_world.h"

namespace wrapline {

RestingDynamicsWorld::Held& RestingDynamicsWorld::held(const btCollisionObject& o) {
    const auto index = static_cast<size_t>(o.getUserIndex());
    if (index >= held_.size()) held_.resize(index + 1, Held::No);
    return held_[index];
}

void RestingDynamicsWorld::begin_rest(btRigidBody& body) {
    // Damping would change the velocity from step to step: such a body is
    // predicted as Bullet does it.
    if (predicted_dt_ <= 0 || body.getLinearDamping() != 0 || body.getAngularDamping() != 0) {
        held(body) = Held::No;
        return;
    }
    // What the next step's prediction would make of the laid pose.
    body.predictIntegratedTransform(predicted_dt_, body.getInterpolationWorldTransform());
    held(body) = Held::Prediction;
}

void RestingDynamicsWorld::end_rest(const btCollisionObject& body) { held(body) = Held::No; }

bool RestingDynamicsWorld::holds_prediction(const btRigidBody& body) {
    return body.getActivationState() == DISABLE_SIMULATION && held(body) != Held::No;
}

void RestingDynamicsWorld::predictUnconstraintMotion(btScalar dt) {
    if (dt != predicted_dt_) {
        // A step of another length: every prediction anew, and the bounds with them.
        btDiscreteDynamicsWorld::predictUnconstraintMotion(dt);
        predicted_dt_ = dt;
        for (Held& h : held_)
            if (h == Held::Bounds) h = Held::Prediction;
        return;
    }
    for (int i = 0, n = m_nonStaticRigidBodies.size(); i < n; ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || holds_prediction(*body)) continue;
        body->applyDamping(dt);
        body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
    }
}

void RestingDynamicsWorld::updateAabbs() {
    for (int i = 0, n = m_collisionObjects.size(); i < n; ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
        const bool resting = o->getActivationState() == DISABLE_SIMULATION;
        if (resting && held(*o) == Held::Bounds) {
            // The same bounds as last step, given again as Bullet would.
            btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            const btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
            m_broadphasePairCache->setAabb(proxy, lo, hi, m_dispatcher1);
            continue;
        }
        updateSingleAabb(o);
        if (resting && held(*o) == Held::Prediction) held(*o) = Held::Bounds;
    }
}

}  // namespace wrapline
