#pragma once
// Bullet's dynamics world, less the per-step work a resting body
// (DISABLE_SIMULATION, held still by its owner) would only repeat: each step
// Bullet damps every dynamic body, predicts its next pose and rebuilds its
// bounds from both poses. A resting body keeps its pose and velocity and has
// no damping, so each of those comes out as the step before: the prediction
// is made once when it comes to rest (again only when the step's length
// changes), and its bounds, once taken at rest, are handed to the broadphase
// as they stand, in the same order as ever, so the broadphase sees the same
// calls.

#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace wrapline {

class RestingDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // The body (keyed by its user index) has just come to rest at its pose.
    void begin_rest(btRigidBody& body);
    // It takes part again.
    void end_rest(const btCollisionObject& body);

protected:
    void predictUnconstraintMotion(btScalar dt) override;
    void updateAabbs() override;

private:
    enum class Held : uint8_t { No, Prediction, Bounds };
    Held& held(const btCollisionObject& o);
    bool holds_prediction(const btRigidBody& body);

    std::vector<Held> held_;  // by user index
    btScalar predicted_dt_ = 0;
};

}  // namespace wrapline
