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

// Bullet's second user index of a body that its owner lays out anew before
// every step, whatever the solver did to it (a rope's pieces). Its pairs of
// the kinds above take the closed form even though the solver moves it: the
// solver gets the same single point, normal and depth GJK and EPA would
// give, to their tolerance, without their iterations.
constexpr int kRelaidBody = 1;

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
