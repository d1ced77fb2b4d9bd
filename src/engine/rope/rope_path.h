#pragma once
// The path of a rope in the z = 0 plane: from a front end through the corners it
// is wrapped on to a back end (the hand). Pure geometry; the Rope component feeds
// it nearby obstacles every physics step and mirrors the pieces on child objects.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/rope/rope_obstacle.h"

namespace wrapline {

// A corner the rope bends on.
struct WrapPoint {
    Vec2 position;             // the corner pushed outward by the rope's radius
    uint64_t obstacle_id = 0;
    int corner = 0;            // index into the obstacle's corners
    int side = 0;              // +1: the rope turns counter-clockwise here, -1: clockwise
};

// One straight piece of rope, front side first.
struct RopeStretch {
    Vec2 start, end;
};

// Where the piece object of a stretch goes: a capsule of height 2 along local x,
// scaled by half_length on x, covers the stretch.
struct PieceTransform {
    Vec2 midpoint;
    float angle = 0;        // radians, atan2 of the stretch's direction
    float half_length = 0;
};

PieceTransform piece_transform(const RopeStretch& stretch);

// A piece is added at the back on a wrap and removed from the back otherwise
// (an unwrap, or a cut that passes wrap points).
enum class PieceEvent : int8_t { Added = 1, Removed = -1 };

// What one call did to the piece stack, in order, and what was wrong with its input.
struct RopeChange {
    std::vector<PieceEvent> events;
    std::string error;  // empty when the input was fine

    int added() const;
    int removed() const;
};

class RopePath {
public:
    // `radius` is half the rope's width; a negative or non-finite one counts as 0.
    explicit RopePath(float radius);

    // A straight, free rope; reports the removal of every wrap it had.
    RopeChange reset(Vec2 front, Vec2 back);

    // Moves the ends and wraps and unwraps on `obstacles` (the caller's nearby set)
    // as the front end sweeps from where it was to `front`, then the back end to
    // `back`. While anchored the back end stays within the held length, and a
    // back end sent into an obstacle stops at its surface: read back(). A free
    // end that passes right through an obstacle is taken round it on the side
    // it passed nearer, the rope bending on each corner on the way.
    // Non-finite ends leave the path as it was; unusable obstacles are skipped.
    RopeChange update(Vec2 front, Vec2 back, std::span<const RopeObstacle> obstacles);

    // Holds the current length. Anchoring an anchored rope keeps the held length,
    // so a cut followed by anchor every frame reels the rope in.
    void anchor();
    void release();

    // Free rope: the front end moves `amount` along the path towards the back,
    // dropping the wrap points it reaches (read front()); each dropped point is one
    // Removed event, so popping that many pieces off the back and laying the rest
    // out again from stretches() keeps the pieces in step. Anchored: the held length
    // drops by `amount` when it is at least that much, and the back end is drawn
    // in along the path to the held length (read back()), dropping the wrap points
    // past it.
    RopeChange cut(float amount);

    Vec2 front() const { return front_; }
    Vec2 back() const { return back_; }
    float radius() const { return radius_; }
    bool anchored() const { return anchored_; }
    float held_length() const { return held_length_; }
    std::span<const WrapPoint> wraps() const { return wraps_; }
    size_t piece_count() const { return wraps_.size() + 1; }

    float length() const;
    // The i-th stretch from the front, i < piece_count().
    RopeStretch stretch(size_t i) const;
    std::vector<RopeStretch> stretches() const;

private:
    struct CornerHit {
        const RopeObstacle* obstacle = nullptr;
        int corner = 0;
        int side = 0;
        float t = 0;  // where along the back end's move the rope meets it
        Vec2 position;  // where the rope bends
    };

    Vec2 pivot() const { return wraps_.empty() ? front_ : wraps_.back().position; }
    float length_to_wrap(size_t i) const;
    float length_to_pivot() const;
    Vec2 held_back(Vec2 target) const;
    CornerHit first_corner(Vec2 from, Vec2 to, std::span<const RopeObstacle> obstacles) const;
    bool find_unwrap(Vec2 from, Vec2 to, std::span<const RopeObstacle> obstacles, float& t,
                     Vec2& at) const;
    std::optional<Vec2> wrap_point(const RopeObstacle& obstacle, int corner,
                                   std::span<const RopeObstacle> obstacles) const;
    void reverse();
    void sweep_back(Vec2 target, Vec2 to, std::span<const RopeObstacle> obstacles, RopeChange& change);
    bool sweep_leg(Vec2& from, Vec2& to, Vec2 target, std::span<const RopeObstacle> obstacles,
                   RopeChange& change);
    std::optional<std::vector<Vec2>> way_round(Vec2 from, Vec2 to,
                                               std::span<const RopeObstacle> obstacles) const;
    Vec2 kept_outside(Vec2 from, Vec2 to, std::span<const RopeObstacle> obstacles, bool through) const;
    bool known_usable(size_t i, const RopeObstacle& obstacle);
    void push_wrap(const CornerHit& hit);
    void pop_wrap();
    RopeChange cut_front(float amount);
    RopeChange draw_in();

    float radius_ = 0;
    Vec2 front_, back_;
    std::vector<WrapPoint> wraps_;
    // Path length from an arbitrary origin to each wrap point, so lengths need no
    // walk of the path: wraps are pushed and popped at the back, popped at the front.
    std::vector<double> along_;
    bool anchored_ = false;
    float held_length_ = 0;
    // The corners of the obstacles last found usable, by their place in the
    // caller's list.
    std::vector<std::vector<Vec2>> usable_seen_;
};

}  // namespace wrapline
