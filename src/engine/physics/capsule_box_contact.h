#pragma once
// Capsule-box contacts for pairs no solver reads: a trigger, or two bodies
// that are both static or kinematic (a rope piece crossing a box). Only
// whether the two touch matters there, so the distance is worked out in the
// box's frame (segment to box, less the box's rounding margin and the
// capsule's radius) instead of by Bullet's general GJK and EPA, which spend
// most of a step on a capsule lying inside a box. Pairs that push keep
// Bullet's own algorithm.

#include <memory>

class btBoxShape;
class btCapsuleShape;
class btCollisionDispatcher;
class btCollisionConfiguration;
class btTransform;

namespace wrapline {

// The signed distance between the two shapes as Bullet sees them (the box's
// corners rounded by its margin): negative when they overlap.
float capsule_box_distance(const btCapsuleShape& capsule, const btTransform& capsule_pose, const btBoxShape& box,
                           const btTransform& box_pose);

// Installs the capsule-box path on a world's dispatcher (both orders) for
// as long as it lives; `config` gives the algorithm of the pairs that respond.
class CapsuleBoxContacts {
public:
    CapsuleBoxContacts(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);
    ~CapsuleBoxContacts();
    CapsuleBoxContacts(const CapsuleBoxContacts&) = delete;
    CapsuleBoxContacts& operator=(const CapsuleBoxContacts&) = delete;

    struct Create;

private:
    std::unique_ptr<Create> capsule_box_, box_capsule_;
};

}  // namespace wrapline
