#pragma once
// Contacts worked out in closed form for the pairs whose points no solver
// turns into motion: a trigger, or two bodies neither of which the solver can
// move (static, kinematic, or dynamic with every axis frozen, as the player's
// hand). Only whether such a pair touches matters, and Bullet's general GJK
// and EPA spend most of a level's step on them (a rope piece lying in a box
// or in the hand). Capsule-box: the segment's distance to the box's core,
// less the core's rounding margin and the radius; sphere-capsule: the
// centre's distance to the segment, less both radii. Pairs that push keep
// Bullet's own algorithms, and the dispatcher leaves the solver out of the
// pairs it cannot move. Sphere-box: the centre's distance to the box's core,
// less the margin and the radius (Bullet's own sphere-box path is not in
// its default set).

#include <memory>
#include <optional>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace wrapline {

// The signed distance between two shapes as Bullet sees them (a box's edges
// rounded by its margin), negative when they overlap; nullopt for a pair of
// kinds without a closed form here.
std::optional<float> analytic_distance(const btCollisionShape& a, const btTransform& a_pose, const btCollisionShape& b,
                                       const btTransform& b_pose);

// Whether the solver can move neither body of the pair, or one is a trigger.
bool pair_moves_nothing(const btCollisionObject& a, const btCollisionObject& b);

// A world's dispatcher with the closed-form paths installed.
class ContactDispatcher : public btCollisionDispatcher {
public:
    explicit ContactDispatcher(btCollisionConfiguration* config);
    ~ContactDispatcher() override;

    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override;

    struct Create;

private:
    std::unique_ptr<Create> creates_[6];
};

}  // namespace wrapline
