#pragma once
// A rope between a front-end object and a back-end object in the z = 0 plane.
// It wraps around the colliders of other objects and unwraps when the back end
// swings back. Its pieces are child objects, one per straight stretch, the
// newest appended last; each piece spans its stretch (position at the middle,
// local x along it, local scale x = length / 2). The rope can be cut by a
// length from the front end and anchored at the front end, after which the
// back end is drawn in to the held length.

#include <vector>

#include "engine/core/type_registry.h"
#include "engine/rope/rope_obstacle_cache.h"
#include "engine/rope/rope_path.h"

namespace wrapline {

class Rope : public Component {
public:
    static constexpr const char* kTypeName = "Rope";

    ObjectRef front;
    ObjectRef back;
    float width = 0.1f;

    static void reflect(TypeBuilder<Rope>& t);

    void awake() override;
    void fixed_update() override;
    void late_update() override;

    // Free rope: takes `length` off at the front end. Anchored: lowers the
    // held length by `length` (when it is at least that) and draws the back
    // end in along the path.
    void cut(float length);
    // Anchoring holds the rope at its length at that moment.
    void set_anchor_front(bool anchored);
    // The same, as operations a script or a button can call.
    void anchor();
    void release();
    bool anchored() const { return path_.anchored(); }
    float length() const { return path_.length(); }
    float held_length() const { return path_.held_length(); }
    int piece_count() const { return int(path_.piece_count()); }
    const RopePath& path() const { return path_; }
    // The path's points from the front end through every bend to the back end.
    std::vector<Vec2> points() const;

private:
    void follow();
    void mirror(const RopeChange& change);
    void lay_out_pieces();
    bool laid_as_before(size_t i, const GameObject& piece, const RopeStretch& stretch) const;
    void keep_pieces_apart();
    std::span<const RopeObstacle> nearby_obstacles(Vec2 old_back, Vec2 new_back);
    Vec2 front_point() const;

    RopePath path_{0.05f};
    bool placed_ = false;
    bool front_cut_ = false;  // a free cut moved the front end off its object
    RopeObstacleCache obstacles_;
    // What each piece was last given, so a stretch that has not moved is not
    // laid out again: the wound pieces behind the last bend keep theirs.
    struct LaidPiece {
        ObjectId id;
        RopeStretch stretch;
        Vec3 local_position, local_scale;
        Quat local_rotation;
    };
    std::vector<LaidPiece> laid_;
    Vec3 laid_under_position_, laid_under_scale_;  // the rope object's own, then
    Quat laid_under_rotation_;
};

}  // namespace wrapline
