/*
 * Computes a single contact between a capsule and a box from the capsule's inner segment and the
 * box's core, and plugs that into Bullet's dispatcher. CapsuleBoxContacts registers one creator
 * for each shape order; when Bullet needs an algorithm for a pair, the creator either forwards to
 * the configuration's own or builds a CapsuleBoxContact. That algorithm owns a manifold and
 * refills it on each processCollision through nearest, the same routine that capsule_box_distance
 * exposes. The geometry is done in the box's frame and turned to world space only when the contact
 * is reported.
 */
#include "engine/physics/capsule_box_contact.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

namespace wrapline {

namespace {

// The closest point of the box [-h, h] to p.
btVector3 clamp_to_box(const btVector3& p, const btVector3& h) {
    return {std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()), std::clamp(p.z(), -h.z(), h.z())};
}

// How far p lies inside the box [-h, h] (0 on or outside a face), and the
// outward normal of the nearest face.
btScalar depth_inside(const btVector3& p, const btVector3& h, btVector3& normal) {
    // The nearest face is the one with the smallest d. With h = (1, 2, 3) and p = (0.2, -1.9, 0),
    // d is 0.8, 0.1 and 3, so the depth is 0.1 and the normal -y. On a tie the earlier axis wins,
    // and at a coordinate of 0 the positive face is taken.
    btScalar best = BT_LARGE_FLOAT;
    for (int axis = 0; axis < 3; ++axis) {
        btScalar d = h[axis] - std::fabs(p[axis]);
        if (d < best) {
            best = d;
            normal.setZero();
            normal[axis] = p[axis] < 0 ? -1 : 1;
        }
    }
    return std::max<btScalar>(best, 0);
}

// The point of segment a-b nearest the box [-h, h]: the squared distance to
// a box is convex along a line, so a golden-section search finds it.
btVector3 nearest_on_segment(const btVector3& a, const btVector3& b, const btVector3& h) {
    auto dist2 = [&](btScalar t) {
        btVector3 p = a + (b - a) * t;
        return (p - clamp_to_box(p, h)).length2();
    };
    // The inverse golden ratio satisfies g * g = 1 - g, so the probe that survives a cut already
    // sits where the next round needs it, and each round costs one new distance. About 34 rounds
    // shrink the range from 1 to below 1e-7; the cap of 48 ends the loop even if rounding stalls
    // it.
    const btScalar g = btScalar(0.6180339887);
    btScalar lo = 0, hi = 1;
    btScalar x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    btScalar f1 = dist2(x1), f2 = dist2(x2);
    for (int i = 0; i < 48 && hi - lo > btScalar(1e-7); ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = dist2(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = dist2(x2);
        }
    }
    btScalar t = (lo + hi) / 2;
    // The ends themselves when they are nearer (the search never reaches them).
    btScalar ft = dist2(t);
    // On a tie the start wins, while the far end must be strictly nearer; a segment of zero length
    // therefore gives t = 0.
    if (dist2(0) <= ft) t = 0;
    if (dist2(1) < dist2(t)) t = 1;
    return a + (b - a) * t;
}

// Result of one query; the normal has unit length, and the distance already has the margin and
// radius taken off.
struct Nearest {
    btVector3 on_core;  // on the box's core, in the box's frame
    btVector3 normal;   // box to capsule, in the box's frame
    btScalar distance;
};

Nearest nearest(const btCapsuleShape& capsule, const btTransform& capsule_pose, const btBoxShape& box,
                const btTransform& box_pose) {
    // Everything in the box's frame; Bullet's box is its core rounded by its margin.
    const btTransform to_box = box_pose.inverse() * capsule_pose;
    // The half height leaves out the round caps, so a and b are the centres of the two end
    // spheres.
    btVector3 axis(0, 0, 0);
    axis[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btVector3 a = to_box(-axis), b = to_box(axis);
    const btVector3 h = box.getHalfExtentsWithoutMargin();
    const btScalar rounding = box.getMargin() + capsule.getRadius();

    const btVector3 p = nearest_on_segment(a, b, h);
    Nearest n{clamp_to_box(p, h), p - clamp_to_box(p, h), 0};
    const btScalar gap = n.normal.length();
    // Outside the core the offset gives the direction: a gap of 0.5 with margin 0.04 and radius
    // 0.25 leaves 0.21. At a gap of about zero there is nothing to normalise, so the nearest face
    // supplies the normal, and a depth of 0.1 gives -0.1 - 0.29 = -0.39.
    if (gap > SIMD_EPSILON) {
        n.normal /= gap;
        n.distance = gap - rounding;
    } else {
        n.distance = -depth_inside(p, h, n.normal) - rounding;
    }
    return n;
}

class CapsuleBoxContact : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxContact(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                      const btCollisionObjectWrapper* w1, bool capsule_first)
        : btActivatingCollisionAlgorithm(ci, w0, w1), capsule_first_(capsule_first) {
        // The manifold belongs to the dispatcher's pool and is held for this algorithm's lifetime,
        // so the destructor has to hand it back.
        manifold_ = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
    }
    ~CapsuleBoxContact() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        const btCollisionObjectWrapper* cw = capsule_first_ ? w0 : w1;
        const btCollisionObjectWrapper* bw = capsule_first_ ? w1 : w0;
        const auto* capsule = static_cast<const btCapsuleShape*>(cw->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(bw->getCollisionShape());
        // The result needs its manifold before a point is added. Points farther apart than the
        // manifold's breaking threshold are dropped by Bullet, so a positive distance can be
        // passed on without a test here.
        result->setPersistentManifold(manifold_);

        const btTransform& bt = bw->getWorldTransform();
        const Nearest n = nearest(*capsule, cw->getWorldTransform(), *box, bt);
        const btVector3 q = n.on_core;
        const btVector3 normal = n.normal;
        const btScalar distance = n.distance;
        const btScalar margin = box->getMargin();
        const btVector3 on_box = bt(q + normal * margin);
        const btVector3 world_normal = bt.getBasis() * normal;
        // Bullet wants the normal on the second body, pointing to the first, and the point on the
        // second body. With the box second, the values fit as they are. With the capsule second,
        // the normal flips and the point moves along the box's normal by the signed distance, to
        // the capsule's surface.
        if (capsule_first_)
            result->addContactPoint(world_normal, on_box, distance);
        else
            result->addContactPoint(-world_normal, on_box + world_normal * distance, distance);
        result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 reports no impact before the end of the motion.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
    bool capsule_first_;
};

}  // namespace

// Picks the path per pair: ours when no solver reads the points, else the
// configuration's own algorithm.
struct CapsuleBoxContacts::Create : btCollisionAlgorithmCreateFunc {
    // Not owned: it points into the collision configuration, which must outlive this creator.
    btCollisionAlgorithmCreateFunc* responding = nullptr;
    bool capsule_first = true;

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override {
        const btCollisionObject* o0 = w0->getCollisionObject();
        const btCollisionObject* o1 = w1->getCollisionObject();
        // The choice is made when the algorithm is created, not on each step, so an existing
        // algorithm keeps its path until Bullet creates another for the pair.
        if (ci.m_dispatcher1->needsResponse(o0, o1)) return responding->CreateCollisionAlgorithm(ci, w0, w1);
        // The memory comes from the dispatcher because Bullet destroys algorithms in place and
        // returns their storage to it.
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxContact));
        return new (memory) CapsuleBoxContact(ci, w0, w1, capsule_first);
    }
};

float capsule_box_distance(const btCapsuleShape& capsule, const btTransform& capsule_pose, const btBoxShape& box,
                           const btTransform& box_pose) {
    return float(nearest(capsule, capsule_pose, box, box_pose).distance);
}

CapsuleBoxContacts::CapsuleBoxContacts(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config)
    : capsule_box_(std::make_unique<Create>()), box_capsule_(std::make_unique<Create>()) {
    capsule_box_->responding = config.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    box_capsule_->responding = config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE);
    box_capsule_->capsule_first = false;
    // The dispatcher stores these raw pointers, so this object must stay alive while algorithms
    // can still be created. The fallbacks are set first, leaving both creators ready once
    // registered.
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsule_box_.get());
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, box_capsule_.get());
}

// Defined here because unique_ptr needs the complete Create type to delete it, and the header only
// declares it.
CapsuleBoxContacts::~CapsuleBoxContacts() = default;

}  // namespace wrapline
