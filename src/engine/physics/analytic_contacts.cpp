#include "engine/physics/analytic_contacts.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <LinearMath/btPoolAllocator.h>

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

// The point of segment a-b nearest the box [-h, h]; any point inside when
// the segment runs into it. Between the places where the segment crosses a
// face's plane the squared distance is one quadratic, so the least of each
// piece's own minimum is the nearest point.
btVector3 nearest_on_segment(const btVector3& a, const btVector3& b, const btVector3& h) {
    const btVector3 d = b - a;
    auto at = [&](btScalar t) { return a + d * t; };

    // The part inside the box, [lo, hi], when there is one.
    btScalar lo = 0, hi = 1;
    for (int i = 0; i < 3 && lo <= hi; ++i) {
        if (std::fabs(d[i]) < SIMD_EPSILON) {
            if (std::fabs(a[i]) > h[i]) lo = 2;
            continue;
        }
        btScalar t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    }
    if (lo <= hi) return at(lo);

    btScalar cuts[8];
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < SIMD_EPSILON) continue;
        for (btScalar plane : {-h[i], h[i]}) {
            const btScalar t = (plane - a[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    for (int k = 1; k < n; ++k)  // at most 8: a plain insertion sort
        for (int m = k; m > 0 && cuts[m] < cuts[m - 1]; --m) std::swap(cuts[m], cuts[m - 1]);
    auto dist2 = [&](btScalar t) {
        const btVector3 p = at(t);
        return (p - clamp_to_box(p, h)).length2();
    };
    btScalar best_t = 0, best = dist2(0);
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar t0 = cuts[k], t1 = cuts[k + 1];
        if (!(t1 > t0)) continue;
        // sum over the axes outside their slab of (a_i + t d_i - face_i)^2
        const btVector3 mid = at((t0 + t1) / 2);
        btScalar qa = 0, qb = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(mid[i]) <= h[i]) continue;
            const btScalar face = mid[i] > 0 ? h[i] : -h[i];
            qa += d[i] * d[i];
            qb += 2 * d[i] * (a[i] - face);
        }
        const btScalar t = qa > 0 ? std::clamp(-qb / (2 * qa), t0, t1) : t0;
        const btScalar f = dist2(t);
        if (f < best) {
            best = f;
            best_t = t;
        }
    }
    if (dist2(1) < best) best_t = 1;
    return at(best_t);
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

// A capsule whose segment a-b (in the box's frame) runs into the box's core:
// the shortest move that takes the segment out, as EPA finds it. The offsets
// core - segment form the core swept along the segment, whose faces face the
// box's axes and the crosses of each axis with the segment; the nearest face
// is the move.
Contact segment_in_box(const btVector3& a, const btVector3& b, btScalar radius, const btBoxShape& box,
                       const btTransform& box_pose) {
    const btVector3 h = box.getHalfExtentsWithoutMargin();
    const btVector3 d = b - a;
    btVector3 normal(0, 0, 1);
    btScalar depth = BT_LARGE_FLOAT;
    auto consider = [&](const btVector3& n) {
        for (const btVector3& m : {n, -n}) {
            const btScalar s = std::fabs(m.x()) * h.x() + std::fabs(m.y()) * h.y() + std::fabs(m.z()) * h.z() -
                               std::min(m.dot(a), m.dot(b));
            if (s < depth) {
                depth = s;
                normal = m;
            }
        }
    };
    for (int axis = 0; axis < 3; ++axis) {
        btVector3 e(0, 0, 0);
        e[axis] = 1;
        consider(e);
        const btVector3 across = e.cross(d);
        if (across.length2() > SIMD_EPSILON) consider(across.normalized());
    }
    depth = std::max<btScalar>(depth, 0);
    // The capsule's point deepest against the move; the middle when both ends are.
    const btScalar na = normal.dot(a), nb = normal.dot(b);
    const btVector3 deepest = na < nb - SIMD_EPSILON ? a : nb < na - SIMD_EPSILON ? b : (a + b) * btScalar(0.5);
    const btScalar margin = box.getMargin();
    return {box_pose.getBasis() * normal, box_pose(deepest + normal * (depth + margin)), -depth - margin - radius};
}

// The capsule is a ball at its segment's point nearest the box, unless its
// segment runs into the box's core.
Contact capsule_box(const btCapsuleShape& capsule, const btTransform& capsule_pose, const btBoxShape& box,
                    const btTransform& box_pose) {
    const btTransform to_box = box_pose.inverse();
    btVector3 a, b;
    segment_of(capsule, capsule_pose, a, b);
    a = to_box(a);
    b = to_box(b);
    const btVector3 h = box.getHalfExtentsWithoutMargin();
    const btVector3 p = nearest_on_segment(a, b, h);
    if ((p - clamp_to_box(p, h)).length() <= SIMD_EPSILON) return segment_in_box(a, b, capsule.getRadius(), box, box_pose);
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
        if (same_as_last(w0, w1)) {
            found_again();
            return;
        }
        // Marks the points held, so the one this pass adds or replaces shows.
        for (int i = 0, n = manifold_->getNumContacts(); i < n; ++i)
            manifold_->getContactPoint(i).m_contactPointFlags |= kHeldPointFlag;
        const Contact c = contact_of(kind_, w0, w1);
        // The result drops a point farther than the manifold's breaking distance.
        result->addContactPoint(c.normal_on_b, c.point_on_b, c.distance);
        result->refreshContactPoints();
        added_ = -1;
        for (int i = 0, n = manifold_->getNumContacts(); i < n; ++i) {
            btManifoldPoint& p = manifold_->getContactPoint(i);
            if (!(p.m_contactPointFlags & kHeldPointFlag)) {
                added_ = i;
                added_flags_ = p.m_contactPointFlags;
            }
            p.m_contactPointFlags &= ~kHeldPointFlag;
        }
        remember(w0, w1);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

private:
    // Both shapes and poses as at the last pass: the pass would add the same
    // point in the same place of the manifold, and its refresh would change
    // nothing but the points' ages.
    bool same_as_last(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1) const {
        return known_ && w0->getCollisionShape() == shape0_ && w1->getCollisionShape() == shape1_ &&
               w0->getWorldTransform() == pose0_ && w1->getWorldTransform() == pose1_ &&
               manifold_->getNumContacts() == count_;
    }

    void remember(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1) {
        known_ = true;
        shape0_ = w0->getCollisionShape();
        shape1_ = w1->getCollisionShape();
        pose0_ = w0->getWorldTransform();
        pose1_ = w1->getWorldTransform();
        count_ = manifold_->getNumContacts();
    }

    // What the pass would leave: every point a step older, the added one's
    // flags those of a new point.
    void found_again() {
        for (int i = 0, n = manifold_->getNumContacts(); i < n; ++i) manifold_->getContactPoint(i).m_lifeTime++;
        if (added_ >= 0) manifold_->getContactPoint(added_).m_contactPointFlags = added_flags_;
    }

    // A contact point flag bit Bullet never sets, for this pass only.
    static constexpr int kHeldPointFlag = 1 << 25;

    btPersistentManifold* manifold_ = nullptr;
    PairKind kind_;
    bool known_ = false;
    const btCollisionShape* shape0_ = nullptr;
    const btCollisionShape* shape1_ = nullptr;
    btTransform pose0_ = btTransform::getIdentity(), pose1_ = btTransform::getIdentity();
    int count_ = 0;
    int added_ = -1;  // the point the last pass added or replaced, and its flags then
    int added_flags_ = 0;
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
    // The pool's slots are sized for Bullet's own algorithms (smaller with
    // 32-bit pointers, as in wasm): a contact that does not fit one takes
    // memory of its own, which the dispatcher frees as such.
    bool fits_pool = false;

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override {
        const btCollisionObject& o0 = *w0->getCollisionObject();
        const btCollisionObject& o1 = *w1->getCollisionObject();
        const bool relaid = o0.getUserIndex2() == kRelaidBody || o1.getUserIndex2() == kRelaidBody;
        if (!relaid && !pair_moves_nothing(o0, o1)) return general->CreateCollisionAlgorithm(ci, w0, w1);
        void* memory = fits_pool ? ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(AnalyticContact))
                                 : btAlignedAlloc(sizeof(AnalyticContact), 16);
        return new (memory) AnalyticContact(ci, w0, w1, kind);
    }
};

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    for (size_t i = 0; i < std::size(kPairs); ++i) {
        creates_[i] = std::make_unique<Create>();
        creates_[i]->general = config->getCollisionAlgorithmCreateFunc(kPairs[i].type0, kPairs[i].type1);
        creates_[i]->kind = kPairs[i].kind;
        creates_[i]->fits_pool = config->getCollisionAlgorithmPool()->getElementSize() >= int(sizeof(AnalyticContact));
        registerCollisionCreateFunc(kPairs[i].type0, kPairs[i].type1, creates_[i].get());
    }
}

ContactDispatcher::~ContactDispatcher() = default;

bool ContactDispatcher::needsResponse(const btCollisionObject* a, const btCollisionObject* b) {
    // A pair the solver cannot move gets no solver rows: they would come to nothing.
    return btCollisionDispatcher::needsResponse(a, b) && !pair_moves_nothing(*a, *b);
}

}  // namespace wrapline
