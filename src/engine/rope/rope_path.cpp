#include "engine/rope/rope_path.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace wrapline {

namespace {

// Clearance of a wrap point beyond the rope's radius, so rays from it do not
// graze its own obstacle.
constexpr float kWrapEpsilon = 1e-3f;
// |sin| of the angle below which two directions count as aligned.
constexpr float kSineTolerance = 1e-5f;
// Lengths closer than this count as equal (a cut landing on a wrap point).
constexpr float kLengthTolerance = 1e-5f;
// Twice the depth below which a segment only touches an obstacle (see
// segment_enters), so every corner a move cuts is either passed round or
// passed through.
constexpr float kCutCornerDepth = 2e-4f;
// A corner this close to the pivot cannot bend the rope.
constexpr float kMinPivotDistance = 1e-4f;
// |x| + |y| times this is never below the length of (x, y), roots rounded.
constexpr float kRootBound = 1.0001f;
// Candidates whose angles differ by less than this are a tie.
constexpr float kAngleTie = 1e-6f;
// Sharp corners push the wrap point out at most this many clearances.
constexpr float kMaxMiter = 2.0f;
// Wraps and unwraps one update may make; a fast flick needs a handful.
constexpr int kMaxEventsPerUpdate = 64;
// How far outside an obstacle the hand is taken round it when a move passes
// through, beyond the rope's radius: past the wrap points and the band in
// which a hand leaving a surface does not drag the rope over it.
constexpr float kDetourClearance = 4 * kWrapEpsilon;
// Obstacles one move may pass through and still be taken round.
constexpr int kMaxDetoursPerUpdate = 8;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

Vec2 outward_normal(Vec2 edge) {
    float len = edge.length();
    return len > 0 ? Vec2{edge.y / len, -edge.x / len} : Vec2{};
}

// The corner pushed out along its bisector until the rope's edge clears both
// adjacent edges (capped for sharp corners).
Vec2 wrap_position(const RopeObstacle& obstacle, size_t i, float clearance) {
    const auto& c = obstacle.corners;
    size_t n = c.size();
    Vec2 n0 = outward_normal(c[i] - c[(i + n - 1) % n]);
    Vec2 n1 = outward_normal(c[(i + 1) % n] - c[i]);
    Vec2 m = n0 + n1;
    float len = m.length();
    m = len > 1e-6f ? m * (1.0f / len) : n0;
    float cos_half = std::max(dot(m, n0), 1.0f / kMaxMiter);
    return c[i] + m * (clearance / cos_half);
}

// How deep `p` lies inside the obstacle (by its nearest edge, from corner
// `edge` to the next) and that edge's outward normal; depth <= 0 when it is outside.
float depth_inside(Vec2 p, const RopeObstacle& obstacle, Vec2& normal, size_t& edge) {
    const auto& c = obstacle.corners;
    size_t n = c.size();
    float depth = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = c[i + 1 == n ? 0 : i + 1] - c[i];
        Vec2 out = outward_normal(e);
        float d = -dot(p - c[i], out);
        if (d < depth) {
            depth = d;
            normal = out;
            edge = i;
        }
    }
    return depth;
}

float depth_inside(Vec2 p, const RopeObstacle& obstacle, Vec2& normal) {
    size_t edge = 0;
    return depth_inside(p, obstacle, normal, edge);
}

// depth_inside(p, obstacle) > floor, found as soon as one edge says no: the
// depth is the least of the edges' depths, each worked out as there.
bool deeper_than(Vec2 p, const RopeObstacle& obstacle, float floor) {
    const auto& c = obstacle.corners;
    size_t n = c.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = c[i + 1 == n ? 0 : i + 1] - c[i];
        Vec2 out = outward_normal(e);
        if (-dot(p - c[i], out) <= floor) return false;
    }
    return true;
}

// Whether the box from `lo` to `hi` meets the obstacle's bounding box.
// (Every corner left of lo is the rightmost one left of it, and so on.)
bool bounds_meet(Vec2 lo, Vec2 hi, const RopeObstacle& obstacle) {
    if (obstacle.corners.empty()) return false;
    Vec2 least = obstacle.corners.front(), most = least;
    for (Vec2 c : obstacle.corners) {
        least = {std::min(least.x, c.x), std::min(least.y, c.y)};
        most = {std::max(most.x, c.x), std::max(most.y, c.y)};
    }
    return !(most.x < lo.x || least.x > hi.x || most.y < lo.y || least.y > hi.y);
}

float polyline_length(const std::vector<Vec2>& points) {
    float total = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) total += distance(points[i], points[i + 1]);
    return total;
}

}  // namespace

PieceTransform piece_transform(const RopeStretch& stretch) {
    Vec2 d = stretch.end - stretch.start;
    float len = d.length();
    return {(stretch.start + stretch.end) * 0.5f, len > 0 ? std::atan2(d.y, d.x) : 0.0f,
            len * 0.5f};
}

int RopeChange::added() const {
    return static_cast<int>(std::count(events.begin(), events.end(), PieceEvent::Added));
}

int RopeChange::removed() const {
    return static_cast<int>(std::count(events.begin(), events.end(), PieceEvent::Removed));
}

RopePath::RopePath(float radius)
    : radius_(std::isfinite(radius) && radius > 0 ? radius : 0.0f) {}

RopeChange RopePath::reset(Vec2 front, Vec2 back) {
    RopeChange change;
    if (!finite(front) || !finite(back)) {
        change.error = "rope reset ignored: an end is not a finite position";
        return change;
    }
    change.events.assign(wraps_.size(), PieceEvent::Removed);
    wraps_.clear();
    along_.clear();
    front_ = front;
    back_ = back;
    anchored_ = false;
    held_length_ = 0;
    return change;
}

float RopePath::length_to_wrap(size_t i) const {
    return distance(front_, wraps_.front().position) +
           static_cast<float>(along_[i] - along_.front());
}

float RopePath::length_to_pivot() const {
    return wraps_.empty() ? 0.0f : length_to_wrap(wraps_.size() - 1);
}

float RopePath::length() const { return length_to_pivot() + distance(pivot(), back_); }

RopeStretch RopePath::stretch(size_t i) const {
    Vec2 start = i == 0 ? front_ : wraps_[i - 1].position;
    Vec2 end = i < wraps_.size() ? wraps_[i].position : back_;
    return {start, end};
}

std::vector<RopeStretch> RopePath::stretches() const {
    std::vector<RopeStretch> out;
    out.reserve(piece_count());
    for (size_t i = 0; i < piece_count(); ++i) out.push_back(stretch(i));
    return out;
}

void RopePath::anchor() {
    if (anchored_) return;
    anchored_ = true;
    held_length_ = length();
}

void RopePath::release() { anchored_ = false; }

Vec2 RopePath::held_back(Vec2 target) const {
    Vec2 o = pivot();
    float remaining = std::max(0.0f, held_length_ - length_to_pivot());
    Vec2 g = target - o;
    float reach = g.length();
    if (reach <= remaining) return target;
    return o + g * (remaining / reach);
}

// The first corner the rope from the pivot meets while the back end moves from
// `from` to `to`: corners inside the swept triangle whose obstacle carries on in
// the sweep's direction, smallest angle from the old direction first, ties to the
// farthest.
RopePath::CornerHit RopePath::first_corner(Vec2 from, Vec2 to,
                                           std::span<const RopeObstacle> obstacles) const {
    CornerHit best;
    Vec2 o = pivot();
    Vec2 u = from - o, v = to - o, move = to - from;
    float lu = u.length(), lv = v.length(), lm = move.length();
    float area = cross(u, v);
    if (lu < kMinPivotDistance || lv < kMinPivotDistance ||
        std::fabs(area) <= kSineTolerance * lu * lv)
        return best;
    float d = area > 0 ? 1.0f : -1.0f;
    float best_angle = 0, best_reach = 0;
    const WrapPoint* own = wraps_.empty() ? nullptr : &wraps_.back();

    for (const RopeObstacle& obstacle : obstacles) {
        const auto& c = obstacle.corners;
        size_t n = c.size();
        // A back end leaving the surface it was held at (or passing out through
        // the obstacle) drags the rope over that obstacle only if the new rope
        // would cut it.
        // Asked only once a corner gets past the glance below: the answer
        // is the obstacle's, whichever corner asks.
        int dragged_over = -1;
        for (size_t i = 0; i < n; ++i) {
            if (own && own->obstacle_id == obstacle.id && own->corner == static_cast<int>(i))
                continue;
            Vec2 w = c[i] - o;
            // On or past the old line (a corner the old rope cut too shallowly
            // to count is on it), strictly short of the new one: a corner the
            // new rope only touches is still clear.
            // Most corners fail one of those two at a glance: the root of the
            // distance can only tighten the first (an upper bound of it
            // passes the same test) and leaves the second's sign alone.
            if (d * cross(w, v) <= 0) continue;
            float past_old = d * cross(u, w);
            const float longest = (std::fabs(w.x) + std::fabs(w.y)) * kRootBound;
            if (past_old < -std::max(kSineTolerance * longest, kCutCornerDepth) * lu) continue;
            if (dragged_over < 0)
                dragged_over = deeper_than(from, obstacle, -(radius_ + 2 * kWrapEpsilon)) &&
                               !segment_enters(o, to, obstacle);
            if (dragged_over) break;
            float lw = w.length();
            if (lw < kMinPivotDistance) continue;
            if (past_old < -std::max(kSineTolerance * lw, kCutCornerDepth) * lu) continue;
            if (d * cross(w, v) <= kSineTolerance * lw * lv) continue;
            // Not beyond the back end's path: a move that cuts the corner too
            // shallowly to count as entering the obstacle passes round it.
            if (d * cross(move, c[i] - from) < -kCutCornerDepth * lm) continue;
            // A rope touching the corner while swinging away from the obstacle
            // (or sliding along its edge) does not wrap.
            Vec2 p = c[(i + n - 1) % n] - o, q = c[(i + 1) % n] - o;
            if (d * cross(w, p) <= kSineTolerance * lw * p.length() &&
                d * cross(w, q) <= kSineTolerance * lw * q.length())
                continue;
            float angle = std::atan2(std::max(past_old, 0.0f), dot(u, w));
            bool better = !best.obstacle || angle < best_angle - kAngleTie ||
                          (angle <= best_angle + kAngleTie && lw > best_reach);
            if (!better) continue;
            // The rope bends at the pushed-out point, not the corner: when that
            // point lies on or past the new line, the new rope only grazes the
            // corner, and a wrap there would come off again at once.
            std::optional<Vec2> at = wrap_point(obstacle, static_cast<int>(i), obstacles);
            if (!at) continue;
            Vec2 wa = *at - o;
            if (d * cross(wa, v) <= kSineTolerance * wa.length() * lv) continue;
            best.obstacle = &obstacle;
            best.corner = static_cast<int>(i);
            best.side = static_cast<int>(d);
            best.position = *at;
            best_angle = angle;
            best_reach = lw;
        }
    }
    if (best.obstacle) {
        // Where along the move the rope's line passes the corner.
        Vec2 w = best.obstacle->corners[static_cast<size_t>(best.corner)] - o;
        float den = cross(w, move);
        best.t = std::fabs(den) > 0 ? std::clamp(cross(u, w) / den, 0.0f, 1.0f) : 0.0f;
    }
    return best;
}

// Whether the last wrap point lets go during the move, and where: the back end
// crosses the line through the wrap point and the one before it, to the side
// opposite the wrap, and the straightened rope is clear. An obstacle beyond the
// crossing is left to the rest of the sweep, which wraps the rope on it.
bool RopePath::find_unwrap(Vec2 from, Vec2 to, std::span<const RopeObstacle> obstacles,
                           float& t, Vec2& at) const {
    if (wraps_.empty()) return false;
    const WrapPoint& w = wraps_.back();
    Vec2 a = wraps_.size() >= 2 ? wraps_[wraps_.size() - 2].position : front_;
    Vec2 dir = w.position - a;
    float ld = dir.length();
    Vec2 g0 = from - w.position, g1 = to - w.position;
    float s = static_cast<float>(w.side);
    float f0 = s * cross(dir, g0), f1 = s * cross(dir, g1);
    if (f1 >= -kSineTolerance * ld * g1.length()) return false;
    if (f0 >= -kSineTolerance * ld * g0.length()) {
        float before = std::max(f0, 0.0f);
        t = before / (before - f1);
        at = lerp(from, to, t);
        return segment_is_clear(a, at, obstacles);
    }
    // Already on the far side (an obstacle moved, or the back end jumped).
    t = 0;
    at = from;
    return segment_is_clear(a, to, obstacles);
}

// The corner pushed out by the rope's clearance, or nothing when the rope
// cannot bend there: a corner inside another obstacle is never reached. Where
// another obstacle touches this one at the corner, the push can land inside
// the other: the point then steps out of it through its nearest edge, so the
// rope bends outside both; nothing when no such step clears them all. A step
// that leaves the corner's outer side (behind one of its edges) would let the
// rope cut the corner: the point then stays on the corner's bisector, halfway
// to the other obstacle, when there is room for it.
std::optional<Vec2> RopePath::wrap_point(const RopeObstacle& obstacle, int corner,
                                         std::span<const RopeObstacle> obstacles) const {
    const float clearance = radius_ + kWrapEpsilon;
    const auto& corners = obstacle.corners;
    const size_t i = static_cast<size_t>(corner), n = corners.size();
    const Vec2 c = corners[i];
    Vec2 normal;
    for (const RopeObstacle& other : obstacles)
        if (&other != &obstacle && deeper_than(c, other, kLengthTolerance)) return std::nullopt;
    const Vec2 full = wrap_position(obstacle, i, clearance);
    std::optional<Vec2> stepped;
    Vec2 p = full;
    for (int round = 0; round < 2 && !stepped; ++round) {
        bool moved = false;
        for (const RopeObstacle& other : obstacles) {
            if (!deeper_than(p, other, -clearance * 0.5f)) continue;
            float depth = depth_inside(p, other, normal);
            p = p + normal * (depth + clearance);
            moved = true;
        }
        if (!moved) stepped = p;
    }
    if (stepped && (*stepped == full ||
                    (dot(*stepped - c, outward_normal(c - corners[(i + n - 1) % n])) >= 0 &&
                     dot(*stepped - c, outward_normal(corners[(i + 1) % n] - c)) >= 0)))
        return stepped;
    float reach = 1;
    for (const RopeObstacle& other : obstacles)
        if (&other != &obstacle)
            if (std::optional<float> t = segment_entry(c, full, other)) reach = std::min(reach, *t);
    if (reach * distance(c, full) >= 2 * kWrapEpsilon) return lerp(c, full, reach * 0.5f);
    return stepped;
}

// A back end dragged into an obstacle (or with `through`, across one) stops
// just short of where it went in, so the rope stays outside; one that was
// inside already (the obstacle came to it) goes where it is sent.
Vec2 RopePath::kept_outside(Vec2 from, Vec2 to, std::span<const RopeObstacle> obstacles,
                            bool through) const {
    const float len = distance(from, to);
    const float back_off = len > 0 ? kWrapEpsilon / len : 0.0f;
    float stop = 1;
    // Stopping short of one obstacle can leave the end inside another that
    // the move went into first (boxes side by side): it stops there instead.
    for (size_t round = 0; round <= obstacles.size(); ++round) {
        const Vec2 end = stop < 1 ? lerp(from, to, stop) : to;
        bool moved = false;
        for (const RopeObstacle& obstacle : obstacles) {
            if ((!through && !point_inside(end, obstacle)) || point_inside(from, obstacle)) continue;
            std::optional<float> t = segment_entry(from, end, obstacle);
            if (t && *t < 1) {
                stop = std::max(0.0f, stop * *t - back_off);
                moved = true;
            }
        }
        if (!moved) break;
    }
    return stop < 1 ? lerp(from, to, stop) : to;
}

void RopePath::push_wrap(const CornerHit& hit) {
    Vec2 position = hit.position;
    double along = wraps_.empty() ? 0.0
                                  : along_.back() + static_cast<double>(distance(
                                                        wraps_.back().position, position));
    wraps_.push_back({position, hit.obstacle->id, hit.corner, hit.side});
    along_.push_back(along);
}

void RopePath::pop_wrap() {
    wraps_.pop_back();
    along_.pop_back();
}

RopeChange RopePath::update(Vec2 front, Vec2 back, std::span<const RopeObstacle> obstacles) {
    RopeChange change;
    if (!finite(front) || !finite(back)) {
        change.error = "rope update ignored: an end is not a finite position";
        return change;
    }
    std::vector<RopeObstacle> usable;
    for (size_t i = 0; i < obstacles.size(); ++i) {
        const RopeObstacle& obstacle = obstacles[i];
        if (known_usable(i, obstacle)) continue;
        if (change.error.empty()) {
            change.error = obstacle_problem(obstacle) + "; ignored";
            for (const RopeObstacle& good : obstacles)
                if (obstacle_usable(good)) usable.push_back(good);
        }
    }
    if (!change.error.empty()) obstacles = usable;

    // The front end sweeps its stretch as the back end does: the path is
    // walked the other way round for it (turns change sides) and back again.
    if (!(front == front_)) {
        reverse();
        const bool held = anchored_;
        anchored_ = false;
        sweep_back(front, front, obstacles, change);
        anchored_ = held;
        reverse();
    }
    sweep_back(back, anchored_ ? held_back(back) : back, obstacles, change);
    return change;
}

// The caller hands over much the same obstacles every step: one found usable
// in the same place with the same corners, bit for bit, still is.
bool RopePath::known_usable(size_t i, const RopeObstacle& obstacle) {
    if (i < usable_seen_.size()) {
        const std::vector<Vec2>& seen = usable_seen_[i];
        if (seen.size() == obstacle.corners.size() &&
            std::memcmp(seen.data(), obstacle.corners.data(), seen.size() * sizeof(Vec2)) == 0)
            return true;
    }
    if (!obstacle_usable(obstacle)) return false;
    if (usable_seen_.size() <= i) usable_seen_.resize(i + 1);
    usable_seen_[i].assign(obstacle.corners.begin(), obstacle.corners.end());
    return true;
}

void RopePath::reverse() {
    std::swap(front_, back_);
    std::reverse(wraps_.begin(), wraps_.end());
    for (size_t i = 0; i < wraps_.size(); ++i) {
        wraps_[i].side = -wraps_[i].side;
        along_[i] = i == 0 ? 0.0 : along_[i - 1] + static_cast<double>(distance(wraps_[i - 1].position, wraps_[i].position));
    }
}

// The way round the first obstacle the move from `from` to `to` passes right
// through (both ends outside it): the points the hand goes through instead,
// just outside the surface from where the move went in to where it came out,
// the shorter way that touches no obstacle. Nothing when the move passes
// through none; an empty list when no way round is clear.
std::optional<std::vector<Vec2>> RopePath::way_round(Vec2 from, Vec2 to,
                                                      std::span<const RopeObstacle> obstacles) const {
    const RopeObstacle* crossed = nullptr;
    float t_in = 1;
    const Vec2 lo{std::min(from.x, to.x), std::min(from.y, to.y)};
    const Vec2 hi{std::max(from.x, to.x), std::max(from.y, to.y)};
    for (const RopeObstacle& obstacle : obstacles) {
        if (!bounds_meet(lo, hi, obstacle)) continue;
        std::optional<float> t = segment_entry(from, to, obstacle);
        if (!t || *t >= t_in || point_inside(from, obstacle) || point_inside(to, obstacle)) continue;
        crossed = &obstacle;
        t_in = *t;
    }
    if (!crossed) return std::nullopt;
    const float t_out = 1 - segment_entry(to, from, *crossed).value_or(0.0f);
    const float clearance = radius_ + kDetourClearance;
    const size_t n = crossed->corners.size();
    Vec2 normal;
    size_t in_edge = 0, out_edge = 0;
    depth_inside(lerp(from, to, t_in), *crossed, normal, in_edge);
    const Vec2 in = lerp(from, to, t_in) + normal * clearance;
    depth_inside(lerp(from, to, t_out), *crossed, normal, out_edge);
    const Vec2 out = lerp(from, to, t_out) + normal * clearance;

    std::vector<Vec2> best;
    float best_length = std::numeric_limits<float>::infinity();
    for (int turn : {1, -1}) {
        // Counter-clockwise the corners after the entry edge up to the exit
        // edge's first; clockwise the entry edge's first back to the corner
        // after the exit edge.
        std::vector<Vec2> way{in};
        size_t k = turn > 0 ? (in_edge + 1) % n : in_edge;
        const size_t last = turn > 0 ? out_edge : (out_edge + 1) % n;
        if (in_edge != out_edge)
            for (size_t i = 0; i < n; ++i) {
                way.push_back(wrap_position(*crossed, k, clearance));
                if (k == last) break;
                k = turn > 0 ? (k + 1) % n : (k + n - 1) % n;
            }
        way.push_back(out);
        float length = polyline_length(way);
        if (length >= best_length) continue;
        bool clear = true;
        for (size_t i = 0; clear && i + 1 < way.size(); ++i)
            clear = segment_is_clear(way[i], way[i + 1], obstacles);
        if (!clear) continue;
        best = std::move(way);
        best_length = length;
    }
    return best;
}

// Wraps and unwraps as the back end moves to `to` (`target` while anchored:
// the held length then counts from each new pivot). A free hand that passes
// through an obstacle between two updates is taken round it the shorter way,
// so the rope bends on its corners in turn on the side the hand went by, or
// stops at the surface when no way round is clear; a held one goes where the
// held length lets it, stopping at the surface of an obstacle in its way.
void RopePath::sweep_back(Vec2 target, Vec2 to, std::span<const RopeObstacle> obstacles,
                          RopeChange& change) {
    Vec2 from = back_;
    to = kept_outside(from, to, obstacles, anchored_);
    bool going = true;
    for (int detour = 0; going && !anchored_; ++detour) {
        std::optional<std::vector<Vec2>> way = way_round(from, to, obstacles);
        if (!way) break;
        if (way->empty() || detour == kMaxDetoursPerUpdate) {
            to = kept_outside(from, to, obstacles, true);
            break;
        }
        for (Vec2 point : *way)
            if (going) going = sweep_leg(from, point, target, obstacles, change);
    }
    if (going) sweep_leg(from, to, target, obstacles, change);
    back_ = to;
}

// Wraps and unwraps as the back end moves from `from` to `to`, leaving `from`
// at the end of the move (`to` as the held length leaves it while anchored).
// False when the update has made as many wraps and unwraps as it may.
bool RopePath::sweep_leg(Vec2& from, Vec2& to, Vec2 target, std::span<const RopeObstacle> obstacles,
                         RopeChange& change) {
    for (;;) {
        if (change.events.size() >= static_cast<size_t>(kMaxEventsPerUpdate)) {
            if (!change.error.empty()) change.error += "; ";
            change.error += "rope update stopped after " + std::to_string(change.events.size()) +
                            " wraps and unwraps; the rest waits for the next update";
            from = to;
            return false;
        }
        float t_unwrap = 0;
        Vec2 unwrap_at;
        bool unwraps = find_unwrap(from, to, obstacles, t_unwrap, unwrap_at);
        CornerHit hit = first_corner(from, to, obstacles);
        if (hit.obstacle && (!unwraps || hit.t < t_unwrap)) {
            push_wrap(hit);
            from = lerp(from, to, hit.t);
            change.events.push_back(PieceEvent::Added);
        } else if (unwraps) {
            pop_wrap();
            from = unwrap_at;
            change.events.push_back(PieceEvent::Removed);
        } else {
            break;
        }
        // The held length now counts from the new pivot.
        if (anchored_) to = kept_outside(from, held_back(target), obstacles, true);
    }
    from = to;
    return true;
}

RopeChange RopePath::cut(float amount) {
    if (!std::isfinite(amount) || amount < 0) {
        RopeChange change;
        change.error = "rope cut ignored: the amount must be a finite length of at least 0";
        return change;
    }
    if (!anchored_) return cut_front(amount);
    if (held_length_ >= amount) held_length_ = std::max(0.0f, held_length_ - amount);
    return draw_in();
}

RopeChange RopePath::cut_front(float amount) {
    RopeChange change;
    if (amount == 0) return change;
    size_t passed = 0;
    float left = amount;
    for (;;) {
        bool at_wrap = passed < wraps_.size();
        Vec2 next = at_wrap ? wraps_[passed].position : back_;
        float seg = distance(front_, next);
        if (at_wrap && left >= seg - kLengthTolerance) {
            left = std::max(0.0f, left - seg);
            front_ = next;
            ++passed;
            continue;
        }
        front_ = left >= seg ? next : lerp(front_, next, left / seg);
        break;
    }
    wraps_.erase(wraps_.begin(), wraps_.begin() + static_cast<std::ptrdiff_t>(passed));
    along_.erase(along_.begin(), along_.begin() + static_cast<std::ptrdiff_t>(passed));
    change.events.assign(passed, PieceEvent::Removed);
    return change;
}

// Moves the back end to the point at the held length along the path. Wrap points
// past it are dropped outright: the back end then lies on the stretch, where a
// sign test would read zero.
RopeChange RopePath::draw_in() {
    RopeChange change;
    Vec2 next = back_;
    while (!wraps_.empty() && length_to_pivot() >= held_length_ - kLengthTolerance) {
        next = wraps_.back().position;
        pop_wrap();
        change.events.push_back(PieceEvent::Removed);
    }
    Vec2 o = pivot();
    float remaining = std::max(0.0f, held_length_ - length_to_pivot());
    float seg = distance(o, next);
    back_ = seg > remaining ? lerp(o, next, remaining / seg) : next;
    return change;
}

}  // namespace wrapline
