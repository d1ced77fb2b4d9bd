#include "engine/physics/analytic_contacts.h"

#include <algorithm>
#include <cmath>
#include <iterator>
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
    if (dist2(0) <= dist2(t)) t = 0;
    if (dist2(1) < dist2(t)) t = 1;
    return a + (b - a) * t;
}

// The ends of a capsule's segment in the world.
void segment_of(const btCapsuleShape& capsule, const btTransform& pose, btVector3& a, btVector3& b) {
    btVector3 axis(0, 0, 0);
    axis[capsule.getUpAxis()] = capsule.getHalfHeight();
    a = pose(-axis);
    b = pose(axis);
}

// One contact as Bullet's result takes it: the normal points from B to A
// and the point lies on B.
struct Contact {
    btVector3 normal_on_b;
    btVector3 point_on_b;
    btScalar distance;

    Contact swapped() const { return {-normal_on_b, point_on_b + normal_on_b * distance, distance}; }
};

// A ball of `radius` at p (in the box's frame) against the box, whose core
// Bullet rounds by its margin.
Contact ball_box(const btVector3& p, btScalar radius, const btBoxShape& box, const btTransform& box_pose) {
    const btVector3 h = box.getHalfExtentsWithoutMargin();
    const btScalar margin = box.getMargin();
    const btVector3 q = clamp_to_box(p, h);
    btVector3 normal = p - q;  // box to ball
    const btScalar gap = normal.length();
    btScalar distance;
    if (gap > SIMD_EPSILON) {
        normal /= gap;
        distance = gap - margin - radius;
    } else {
        distance = -depth_inside(p, h, normal) - margin - radius;
    }
    return {box_pose.getBasis() * normal, box_pose(q + normal * margin), distance};
}

// The capsule is a ball at its segment's point nearest the box.
Contact capsule_box(const btCapsuleShape& capsule, const btTransform& capsule_pose, const btBoxShape& box,
                    const btTransform& box_pose) {
    const btTransform to_box = box_pose.inverse();
    btVector3 a, b;
    segment_of(capsule, capsule_pose, a, b);
    const btVector3 p = nearest_on_segment(to_box(a), to_box(b), box.getHalfExtentsWithoutMargin());
    return ball_box(p, capsule.getRadius(), box, box_pose);
}

Contact sphere_box(const btSphereShape& sphere, const btTransform& sphere_pose, const btBoxShape& box,
                   const btTransform& box_pose) {
    return ball_box(box_pose.invXform(sphere_pose.getOrigin()), sphere.getRadius(), box, box_pose);
}

Contact sphere_capsule(const btSphereShape& sphere, const btTransform& sphere_pose, const btCapsuleShape& capsule,
                       const btTransform& capsule_pose) {
    btVector3 a, b;
    segment_of(capsule, capsule_pose, a, b);
    const btVector3 c = sphere_pose.getOrigin();
    const btVector3 ab = b - a;
    const btScalar len2 = ab.length2();
    const btScalar t = len2 > SIMD_EPSILON ? std::clamp((c - a).dot(ab) / len2, btScalar(0), btScalar(1)) : 0;
    const btVector3 p = a + ab * t;
    btVector3 normal = c - p;  // capsule to sphere
    const btScalar gap = normal.length();
    if (gap > SIMD_EPSILON) {
        normal /= gap;
    } else {
        // The centre on the segment: any direction across it will do.
        normal = btVector3(0, 0, 1);
        if (std::fabs(ab.normalized().z()) > btScalar(0.9)) normal = btVector3(1, 0, 0);
    }
    return {normal, p + normal * capsule.getRadius(), gap - sphere.getRadius() - capsule.getRadius()};
}

enum class PairKind { CapsuleBox, BoxCapsule, SphereCapsule, CapsuleSphere, SphereBox, BoxSphere };

Contact contact_of(PairKind kind, const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1) {
    const btCollisionShape* s0 = w0->getCollisionShape();
    const btCollisionShape* s1 = w1->getCollisionShape();
    const btTransform& t0 = w0->getWorldTransform();
    const btTransform& t1 = w1->getWorldTransform();
    switch (kind) {
        case PairKind::CapsuleBox:
            return capsule_box(*static_cast<const btCapsuleShape*>(s0), t0, *static_cast<const btBoxShape*>(s1), t1);
        case PairKind::BoxCapsule:
            return capsule_box(*static_cast<const btCapsuleShape*>(s1), t1, *static_cast<const btBoxShape*>(s0), t0)
                .swapped();
        case PairKind::SphereCapsule:
            return sphere_capsule(*static_cast<const btSphereShape*>(s0), t0, *static_cast<const btCapsuleShape*>(s1),
                                  t1);
        case PairKind::CapsuleSphere:
            return sphere_capsule(*static_cast<const btSphereShape*>(s1), t1, *static_cast<const btCapsuleShape*>(s0),
                                  t0)
                .swapped();
        case PairKind::SphereBox:
            return sphere_box(*static_cast<const btSphereShape*>(s0), t0, *static_cast<const btBoxShape*>(s1), t1);
        case PairKind::BoxSphere:
            return sphere_box(*static_cast<const btSphereShape*>(s1), t1, *static_cast<const btBoxShape*>(s0), t0)
                .swapped();
    }
    return {};
}

// The closed-form pairs, both orders of each.
struct PairEntry {
    int type0, type1;
    PairKind kind;
};
constexpr PairEntry kPairs[] = {
    {CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, PairKind::CapsuleBox},
    {BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, PairKind::BoxCapsule},
    {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, PairKind::SphereCapsule},
    {CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, PairKind::CapsuleSphere},
    {SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, PairKind::SphereBox},
    {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, PairKind::BoxSphere},
};

class AnalyticContact : public btActivatingCollisionAlgorithm {
public:
    AnalyticContact(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                    const btCollisionObjectWrapper* w1, PairKind kind)
        : btActivatingCollisionAlgorithm(ci, w0, w1), kind_(kind) {
        manifold_ = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
    }
    ~AnalyticContact() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        result->setPersistentManifold(manifold_);
        const Contact c = contact_of(kind_, w0, w1);
        // The result drops a point farther than the manifold's breaking distance.
        result->addContactPoint(c.normal_on_b, c.point_on_b, c.distance);
        result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
    PairKind kind_;
};

// A body the solver cannot move: static, kinematic, or every axis frozen.
bool unmovable(const btCollisionObject& o) {
    if (o.isStaticOrKinematicObject()) return true;
    const btRigidBody* body = btRigidBody::upcast(&o);
    return body && body->getLinearFactor().isZero() && body->getAngularFactor().isZero();
}

}  // namespace

std::optional<float> analytic_distance(const btCollisionShape& a, const btTransform& a_pose, const btCollisionShape& b,
                                       const btTransform& b_pose) {
    for (const PairEntry& e : kPairs) {
        if (e.type0 != a.getShapeType() || e.type1 != b.getShapeType()) continue;
        btCollisionObject oa, ob;
        oa.setCollisionShape(const_cast<btCollisionShape*>(&a));
        ob.setCollisionShape(const_cast<btCollisionShape*>(&b));
        btCollisionObjectWrapper wa(nullptr, &a, &oa, a_pose, -1, -1), wb(nullptr, &b, &ob, b_pose, -1, -1);
        return float(contact_of(e.kind, &wa, &wb).distance);
    }
    return std::nullopt;
}

bool pair_moves_nothing(const btCollisionObject& a, const btCollisionObject& b) {
    return !a.hasContactResponse() || !b.hasContactResponse() || (unmovable(a) && unmovable(b));
}

// Picks the path per pair: the closed form when the pair moves nothing,
// else the configuration's own algorithm.
struct ContactDispatcher::Create : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithmCreateFunc* general = nullptr;
    PairKind kind = PairKind::CapsuleBox;

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override {
        if (!pair_moves_nothing(*w0->getCollisionObject(), *w1->getCollisionObject()))
            return general->CreateCollisionAlgorithm(ci, w0, w1);
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(AnalyticContact));
        return new (memory) AnalyticContact(ci, w0, w1, kind);
    }
};

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    for (size_t i = 0; i < std::size(kPairs); ++i) {
        creates_[i] = std::make_unique<Create>();
        creates_[i]->general = config->getCollisionAlgorithmCreateFunc(kPairs[i].type0, kPairs[i].type1);
        creates_[i]->kind = kPairs[i].kind;
        registerCollisionCreateFunc(kPairs[i].type0, kPairs[i].type1, creates_[i].get());
    }
}

ContactDispatcher::~ContactDispatcher() = default;

bool ContactDispatcher::needsResponse(const btCollisionObject* a, const btCollisionObject* b) {
    // A pair the solver cannot move gets no solver rows: they would come to nothing.
    return btCollisionDispatcher::needsResponse(a, b) && !pair_moves_nothing(*a, *b);
}

}  // namespace wrapline
