/*
 * Exercises the polygon obstacles a rope can bend on, then the rope path that bends on them, and
 * ends with a fixed run reduced to one hash. A typical rope test resets a path to a straight rope
 * with its front at a known point, moves the back end in one jump or in many small updates, and
 * compares the bends left behind with a list of corners and turning sides. Small and large steps
 * are often run over the same move because both must end in the same shape. The events returned by
 * updates and cuts are replayed into a separate piece count, which has to agree with the path. The
 * path keeps its bends, ends and held length between calls, so the order of calls within a test is
 * part of what it checks.
 */
#include "engine/rope/rope_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/rope/rope_obstacle.h"

namespace wrapline {
namespace {

// Bends are pushed out from a corner by a little more than this, so expected positions and lengths
// in the tests depend on it. The scribble over touching pairs uses a wider rope of its own.
constexpr float kRopeRadius = 0.05f;

// The tolerance applies to x and y separately, not to the distance between the points. Passing 0
// asks for equal coordinates, which the piece test uses for shared ends.
void expect_near(Vec2 actual, Vec2 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// Projects p on the line through a and b and clamps the result to the segment, so a point beyond
// an end is measured to that end. When a and b coincide t stays 0, which avoids dividing by zero
// and gives the distance to a.
float distance_to_segment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = dot(ab, ab);
    float t = len2 > 0 ? std::fmax(0.0f, std::fmin(1.0f, dot(p - a, ab) / len2)) : 0.0f;
    return distance(p, a + ab * t);
}

// Moves the back end in `steps` equal updates and mirrors the piece stack the way
// the Rope component does, checking it against the path after every update.
struct Driver {
    // A reference, so a test can go on reading or changing its own path between steps; the path
    // has to outlive the driver.
    RopePath& path;
    // The driver's own copy. Tests add to this list in mid-run to bring in an obstacle after the
    // rope has already bent.
    std::vector<RopeObstacle> obstacles;
    // Right for a path that was just reset. A driver put on a rope that is already bent must be
    // given the present piece count, or the first apply fails.
    int pieces = 1;
    int wraps_made = 0;
    int unwraps_made = 0;

    // Replays the events one at a time, so their order counts: a removal may not take the stack
    // below one piece even if a later addition would make up for it. A failed ASSERT leaves this
    // function but not the test that called it.
    void apply(const RopeChange& change) {
        for (PieceEvent e : change.events) {
            pieces += e == PieceEvent::Added ? 1 : -1;
            ASSERT_GE(pieces, 1);
        }
        wraps_made += change.added();
        unwraps_made += change.removed();
        ASSERT_EQ(static_cast<size_t>(pieces), path.piece_count());
    }
    // Passes the path's present front back in, so the front stays put, also after a cut has moved
    // it. An error text of any kind fails the test, including the report of a skipped obstacle.
    RopeChange step(Vec2 back) {
        RopeChange change = path.update(path.front(), back, obstacles);
        EXPECT_EQ(change.error, "");
        apply(change);
        return change;
    }
    // Starts from where the back end really is, which may be short of the last target if an
    // obstacle or the held length stopped it. Targets are worked out from that start and not from
    // the previous step: from (6, -3) to (6, -0.6) in 10 steps, y rises by 0.24 a time and the
    // last target is the end itself.
    void line(Vec2 to, int steps) {
        Vec2 from = path.back();
        for (int i = 1; i <= steps; ++i)
            step(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    // The back end on a circle around `centre`, angles in degrees.
    void arc(Vec2 centre, float radius, float from_deg, float to_deg, float step_deg) {
        // Rounding up keeps a step from exceeding step_deg: 45 to -200 degrees by 2 gives 122.5,
        // so 123 steps. The first update is already one step past from_deg, so the caller should
        // have the back end there beforehand.
        int steps = static_cast<int>(std::ceil(std::fabs(to_deg - from_deg) / step_deg));
        for (int i = 1; i <= steps; ++i) {
            float a = (from_deg + (to_deg - from_deg) * static_cast<float>(i) /
                                      static_cast<float>(steps)) * kDeg2Rad;
            step(centre + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
    // Looks at the whole path against the whole obstacle list, so it also catches a bend round one
    // obstacle that leads the rope through another.
    void expect_clear() const {
        for (const RopeStretch& s : path.stretches())
            EXPECT_TRUE(segment_is_clear(s.start, s.end, obstacles))
                << "stretch (" << s.start.x << "," << s.start.y << ")-(" << s.end.x << ","
                << s.end.y << ") cuts an obstacle";
    }
};

// The list runs from the front end to the back end, so the order of the corners is tested along
// with their numbers.
std::vector<int> corners_of(const RopePath& path) {
    std::vector<int> out;
    for (const WrapPoint& w : path.wraps()) out.push_back(w.corner);
    return out;
}

// 1 is a bend where the rope, followed from the front, turns counter-clockwise, and -1 one where
// it turns clockwise. Passing under a box and then rising gives 1; passing over it and then
// dropping gives -1.
std::vector<int> sides_of(const RopePath& path) {
    std::vector<int> out;
    for (const WrapPoint& w : path.wraps()) out.push_back(w.side);
    return out;
}

// A unit box centred at (3, 0); corners 0..3 are (2.5,-0.5) (3.5,-0.5) (3.5,0.5) (2.5,0.5).
RopeObstacle unit_box() { return box_obstacle(7, {3, 0}, {0.5f, 0.5f}, 0); }

// ---------------------------------------------------------------- obstacles

TEST(RopeObstacle, BoxCornersRunCounterClockwiseAndTurnWithTheBox) {
    // Corner 0 is the centre less both half extents, (1 - 2, 2 - 1) = (-1, 1), and the others
    // follow counter-clockwise. The corner numbers expected further down rely on this order.
    RopeObstacle straight = box_obstacle(1, {1, 2}, {2, 1}, 0);
    ASSERT_EQ(straight.corners.size(), 4u);
    expect_near(straight.corners[0], {-1, 1});
    expect_near(straight.corners[1], {3, 1});
    expect_near(straight.corners[2], {3, 3});
    expect_near(straight.corners[3], {-1, 3});
    EXPECT_EQ(obstacle_problem(straight), "");

    // The numbering turns with the box. Corner 0 lies at (-2, -1) from the centre; a quarter turn
    // takes that to (1, -2), which puts the corner at (2, 0).
    RopeObstacle turned = box_obstacle(1, {1, 2}, {2, 1}, kPi / 2);
    expect_near(turned.corners[0], {2, 0});
    expect_near(turned.corners[2], {0, 4});
    EXPECT_EQ(obstacle_problem(turned), "");
}

TEST(RopeObstacle, CircleEdgesTouchTheCircle) {
    struct Case { int sides; size_t corners; };
    // The last case asks for one side and expects three corners, since fewer cannot enclose
    // anything.
    for (Case c : {Case{12, 12}, Case{3, 3}, Case{32, 32}, Case{1, 3}}) {
        SCOPED_TRACE(c.sides);
        Vec2 centre{2, -1};
        RopeObstacle circle = circle_obstacle(3, centre, 0.75f, c.sides);
        ASSERT_EQ(circle.corners.size(), c.corners);
        EXPECT_EQ(obstacle_problem(circle), "");
        for (size_t i = 0; i < circle.corners.size(); ++i) {
            Vec2 a = circle.corners[i], b = circle.corners[(i + 1) % circle.corners.size()];
            // The edges are tangent to the circle, so the polygon surrounds it and its corners lie
            // outside. A rope clear of the polygon is therefore clear of the round shape too.
            EXPECT_NEAR(distance_to_segment(centre, a, b), 0.75f, 1e-5f);
        }
    }
}

TEST(RopeObstacle, CapsuleHullWrapsBothCapsTightly) {
    for (float angle : {0.0f, 0.4f, kPi / 2, 2.5f}) {
        SCOPED_TRACE(angle);
        Vec2 centre{1, 1}, axis{std::cos(angle), std::sin(angle)};
        Vec2 cap_a = centre + axis * 1.0f, cap_b = centre - axis * 1.0f;
        RopeObstacle capsule = capsule_obstacle(4, centre, 1.0f, 0.5f, angle, 4);
        EXPECT_EQ(obstacle_problem(capsule), "");
        size_t n = capsule.corners.size();
        EXPECT_EQ(n, 8u);  // 2 * 4 per cap circle, the flat sides merge two edges each
        int flat_sides = 0;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = capsule.corners[i], b = capsule.corners[(i + 1) % n];
            // Every edge touches the capsule: its nearest cap centre is one radius away.
            float edge_to_axis = std::fmin(distance_to_segment(cap_a, a, b),
                                           distance_to_segment(cap_b, a, b));
            EXPECT_NEAR(edge_to_axis, 0.5f, 1e-4f);
            // The edges fall into two clear groups. With octagon caps of radius 0.5 a cap edge is
            // about 0.41 long, while a flat side spans the 2.0 between the cap centres plus half a
            // cap edge at both ends, about 2.41.
            if (distance(a, b) > 2.0f) ++flat_sides;
        }
        EXPECT_EQ(flat_sides, 2);
    }
}

TEST(RopeObstacle, SegmentEntersOnlyThroughTheInterior) {
    RopeObstacle box = box_obstacle(1, {0, 0}, {1, 1}, 0);
    struct Case { const char* name; Vec2 a, b; bool enters; };
    const Case cases[] = {
        {"straight through", {-3, 0}, {3, 0}, true},
        {"one end inside", {-3, 0}, {0, 0.2f}, true},
        {"wholly inside", {-0.5f, 0}, {0.5f, 0}, true},
        {"across a corner's tip", {-1, 1.5f}, {1.5f, -1}, true},
        {"outside", {-3, 2}, {3, 2}, false},
        {"along an edge", {-3, 1}, {3, 1}, false},
        {"touching a corner", {0, 2}, {2, 0}, false},
        {"ending on an edge", {-3, 0}, {-1, 0}, false},
        {"a corner to the next", {-1, -1}, {1, -1}, false},
        {"zero length outside", {2, 2}, {2, 2}, false},
        {"zero length inside", {0.3f, 0.3f}, {0.3f, 0.3f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(segment_enters(c.a, c.b, box), c.enters) << c.name;
        // Which end comes first must not change the answer, so the same segment is tried both
        // ways.
        EXPECT_EQ(segment_enters(c.b, c.a, box), c.enters) << c.name << " reversed";
    }
}

// The checks take roots only where they decide the answer; the answers must be
// those of the plain forms, bit for bit, on random polygons and segments
// (near-degenerate ones included: tiny edges, collinear and clockwise turns).
std::optional<float> plain_segment_entry(Vec2 a, Vec2 b, const RopeObstacle& obstacle) {
    const auto& c = obstacle.corners;
    size_t n = c.size();
    // Fewer than three corners enclose no area, so nothing can enter.
    if (n < 3) return std::nullopt;
    // t0 to t1 is the part of the segment still inside the edges looked at so far, as fractions
    // from a to b. It starts as the whole segment and can only shrink.
    float t0 = 0, t1 = 1;
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = c[(i + 1) % n] - c[i];
        float len = e.length();
        // Dividing by the length of so short an edge would give a direction made of rounding
        // noise, so the edge is left out of the clipping.
        if (len < 1e-6f) continue;
        // Signed distances of a and b from the edge's line, positive on the inner side of a
        // counter-clockwise polygon. Taking off 1e-4 means a point must lie that deep to count as
        // inside, which is why touching a corner or running along an edge does not enter.
        float da = cross(e, a - c[i]) / len - 1e-4f;
        float db = cross(e, b - c[i]) / len - 1e-4f;
        // Both ends on the outer side of one edge settle it: a convex polygon lies wholly on the
        // other side.
        if (da <= 0 && db <= 0) return std::nullopt;
        if (da > 0 && db > 0) continue;
        // Reached only with one end inside and one not, so da and db differ and the division is
        // sound. For (-3, 0) to (3, 0) and a box from -1 to 1, the left edge has da = -2.0001 and
        // db = 3.9999, giving t of about 0.333.
        float t = da / (da - db);
        // Coming in across an edge moves the start of the kept part forward; going out moves its
        // end back. In the same example the left edge raises t0 to about 0.333 and the right edge
        // lowers t1 to about 0.667.
        if (da <= 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // The segment would leave through one edge before it came in through another, so it passes
        // the polygon by.
        if (t0 >= t1) return std::nullopt;
    }
    // Stays 0 when a is already inside. This also covers a segment of zero length: all its
    // distances agree in sign, so it is either turned away above or returned as 0.
    return t0;
}

// Walks the corners once, looking at an edge and the one after it. Finite coordinates are checked
// first, because comparisons with NaN are false and would let a bad corner slip through the later
// tests.
bool plain_usable(const RopeObstacle& obstacle) {
    const auto& c = obstacle.corners;
    size_t n = c.size();
    if (n < 3) return false;
    for (Vec2 p : c)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // Sums the cross products of neighbouring corners, which gives twice the signed area, positive
    // for counter-clockwise order. The sum is kept in double so that small shapes do not drown in
    // rounding.
    double twice_area = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = c[i], b = c[(i + 1) % n], d = c[(i + 2) % n];
        Vec2 e0 = b - a, e1 = d - b;
        if (e0.length() < 1e-6f) return false;
        // Dividing the cross product by both lengths would give the sine of the turn; multiplying
        // the limit instead avoids the division and makes the test independent of size.
        // Straight-on corners pass, and a clockwise turn fails once its sine is below -1e-5.
        if (cross(e0, e1) < -1e-5f * e0.length() * e1.length()) return false;
        twice_area += static_cast<double>(cross(a, b));
    }
    // Corners all on one line have no clockwise turn and get this far, for example (0, 0), (1, 0),
    // (2, 0). Their area is 0, so they are refused here.
    return twice_area > 0;
}

TEST(RopeObstacle, ChecksAgreeWithTheirPlainFormsBitForBit) {
    // The fixed seed makes the 20000 rounds the same on each run, so the round number in a failure
    // leads back to the same polygon.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps round, which the generator depends on. Dropping the low 8 bits
        // leaves 24, which a float holds exactly, so the result is at least 0 and below 1.
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    int usable = 0, entered = 0;
    for (int round = 0; round < 20000; ++round) {
        RopeObstacle o{1, {}};
        // Gives 3 to 7 corners, since next() * 5 stays below 5 and is cut down to a whole number
        // from 0 to 4.
        const int n = 3 + int(next() * 5);
        // About one polygon in ten is shrunk to radii between 0.5e-6 and 1.5e-6, so that its edge
        // lengths fall on both sides of the 1e-6 limit.
        const float scale = next() < 0.1f ? 1e-6f : 2.0f;
        for (int k = 0; k < n; ++k) {
            // A corner moves by at most 0.8 of its share of the circle, so the angles stay in
            // rising order. The radius varies from 0.5 to 1.5 times the scale, and that is what
            // makes some of the polygons dented.
            const float a = 6.2831853f * (float(k) + 0.8f * next()) / float(n);
            o.corners.push_back(Vec2{std::cos(a), std::sin(a)} * (scale * (0.5f + next())));
        }
        // Places corner 1 up to 2e-6 to the right of corner 0, so this edge is sometimes just too
        // short and sometimes just long enough.
        if (next() < 0.2f) o.corners[1] = o.corners[0] + Vec2{next() * 2e-6f, 0};
        // Swapping two neighbours breaks the counter-clockwise order, so the refusal of clockwise
        // turns gets tested as well.
        if (next() < 0.1f) std::swap(o.corners[0], o.corners[1]);
        ASSERT_EQ(obstacle_usable(o), plain_usable(o)) << round;
        usable += plain_usable(o);
        // The calls in a braced list run from left to right, so x takes the first random number
        // with any compiler and the sequence stays reproducible.
        const Vec2 a{next() * 6 - 3, next() * 6 - 3};
        // One segment in five has zero length, the case where no edge is crossed and the answer
        // rests on the signs alone.
        const Vec2 b = next() < 0.2f ? a : Vec2{next() * 6 - 3, next() * 6 - 3};
        // The plain form has no point test of its own; a segment from a to a stands in for it.
        ASSERT_EQ(point_inside(a, o), plain_segment_entry(a, a, o).has_value()) << round;
        const std::optional<float> got = segment_entry(a, b, o), want = plain_segment_entry(a, b, o);
        ASSERT_EQ(got.has_value(), want.has_value()) << round;
        if (got) {
            // Comparing the bits is stricter than comparing floats, which would take 0 and -0 for
            // the same value.
            ASSERT_EQ(std::bit_cast<uint32_t>(*got), std::bit_cast<uint32_t>(*want)) << round;
            ++entered;
        }
    }
    // Both answers came up often enough to mean something.
    EXPECT_GT(usable, 5000);
    EXPECT_GT(entered, 2000);
}

// Runs the wording and the yes-or-no check over the same bad shapes, so the two cannot drift
// apart. The obstacle's id must appear in the text, which is how a bad obstacle is found among
// many.
TEST(RopeObstacle, UnusableObstaclesAreNamed) {
    float nan = std::nanf("");
    struct Case { RopeObstacle obstacle; const char* says; };
    // Obstacle 8 has a dent at (1, 0.2) while its area is still positive, so the turn at that
    // corner has to be noticed and not just the overall direction. Obstacle 10 is a circle of
    // radius 0, whose corners all fall on its centre.
    const Case cases[] = {
        {{5, {{0, 0}, {1, 0}}}, "rope obstacle 5 needs at least 3 corners"},
        {{6, {{0, 0}, {1, 0}, {nan, 1}}}, "rope obstacle 6 has a corner that is not a finite"},
        {{7, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, "rope obstacle 7 is not a convex counter-clockwise"},
        {{8, {{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}}}, "rope obstacle 8 is not a convex"},
        {{9, {{0, 0}, {0, 0}, {1, 0}, {0, 1}}}, "rope obstacle 9 has two corners on top"},
        {circle_obstacle(10, {0, 0}, 0), "rope obstacle 10 has two corners on top"},
    };
    for (const Case& c : cases) {
        std::string problem = obstacle_problem(c.obstacle);
        // A prefix test: searching backwards from position 0 can match only at the start. The
        // table can then hold just the opening words of a message.
        EXPECT_EQ(problem.rfind(c.says, 0), 0u) << problem;
        EXPECT_FALSE(obstacle_usable(c.obstacle));
    }
}

// ---------------------------------------------------------------- wrapping

TEST(RopePathWrap, NoObstacleGivesOneStretch) {
    RopePath path(kRopeRadius);
    path.reset({0, 0}, {3, 0});
    Driver drive{path, {}};
    // Two full turns about the front end. With nothing to bend on, turning by itself must not
    // create pieces.
    drive.arc({0, 0}, 3, 0, 720, 7);
    drive.line({-1, 5}, 1);
    EXPECT_EQ(path.piece_count(), 1u);
    EXPECT_EQ(drive.wraps_made, 0);
    ASSERT_EQ(path.stretches().size(), 1u);
    expect_near(path.stretch(0).start, {0, 0});
    expect_near(path.stretch(0).end, {-1, 5});
    EXPECT_NEAR(path.length(), std::sqrt(26.0f), 1e-5f);
}

// One move of the back end with the front fixed at the origin. The corners and sides are those
// expected at the end, listed from the front; steps = 1 makes the whole move a single jump.
struct SweepCase {
    const char* name;
    Vec2 start, end;
    int steps;
    std::vector<int> corners;
    std::vector<int> sides;
};

// Every bend must be on the first obstacle in the list, so a table run through here needs its
// target in first place.
void run_sweep(const SweepCase& c, const std::vector<RopeObstacle>& obstacles) {
    SCOPED_TRACE(c.name);
    RopePath path(kRopeRadius);
    path.reset({0, 0}, c.start);
    Driver drive{path, obstacles};
    drive.line(c.end, c.steps);
    EXPECT_EQ(corners_of(path), c.corners);
    EXPECT_EQ(sides_of(path), c.sides);
    for (const WrapPoint& w : path.wraps()) EXPECT_EQ(w.obstacle_id, obstacles[0].id);
    drive.expect_clear();
}

// From the origin to (6, -3) the rope is at y = -1.25 where x = 2.5, well under the box. To (6,
// -0.6) it would be at -0.25 there, inside the box, so it has to bend on corner 0. The second case
// mirrors this over the top.
TEST(RopePathWrap, OneCornerEitherWay) {
    const SweepCase cases[] = {
        {"counter-clockwise under the box", {6, -3}, {6, -0.6f}, 10, {0}, {1}},
        {"clockwise over the box", {6, 3}, {6, 0.6f}, 10, {3}, {-1}},
    };
    for (const SweepCase& c : cases) run_sweep(c, {unit_box()});
}

TEST(RopePathWrap, WrapPointSitsOutsideTheCornerByTheRopeRadius) {
    RopePath path(kRopeRadius);
    path.reset({0, 0}, {6, -3});
    Driver drive{path, {unit_box()}};
    drive.line({6, -0.6f}, 10);
    ASSERT_EQ(path.wraps().size(), 1u);
    // Box corner (2.5, -0.5): pushed out diagonally until both edges are cleared.
    Vec2 w = path.wraps()[0].position;
    // The bend clears both edges by slightly more than the radius, but by less than 0.01 more. A
    // bend exactly one radius out would fail the two lower bounds.
    EXPECT_GT(2.5f - w.x, kRopeRadius);
    EXPECT_GT(-0.5f - w.y, kRopeRadius);
    EXPECT_LT(2.5f - w.x, kRopeRadius + 0.01f);
    // At a square corner the push goes along the diagonal, so both offsets are equal.
    EXPECT_NEAR(2.5f - w.x, -0.5f - w.y, 1e-5f);
}

TEST(RopePathWrap, SwingingBackUnwraps) {
    struct Case { const char* name; Vec2 start, turn; };
    const Case cases[] = {
        {"counter-clockwise", {6, -3}, {6, -0.6f}},
        {"clockwise", {6, 3}, {6, 0.6f}},
        {"deep wrap", {6, -3}, {6, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RopePath path(kRopeRadius);
        path.reset({0, 0}, c.start);
        Driver drive{path, {unit_box()}};
        drive.line(c.turn, 10);
        ASSERT_GE(path.wraps().size(), 1u);
        // Remembered before swinging back, so the unwraps can be compared with the bends that were
        // really there. The deep wrap has more than one.
        size_t wrapped = path.wraps().size();
        drive.line(c.start, 10);
        EXPECT_EQ(path.piece_count(), 1u);
        EXPECT_EQ(drive.unwraps_made, static_cast<int>(wrapped));
        // Checks that no trace of a bend remains: the length is that of the straight line again.
        EXPECT_NEAR(path.length(), distance(Vec2{0, 0}, c.start), 1e-4f);
    }
}

TEST(RopePathWrap, SwingingBackPastSeveralCornersInOneUpdateUnwrapsThemAll) {
    RopePath path(kRopeRadius);
    path.reset({0, 0}, {5, 2});
    Driver drive{path, {unit_box()}};
    drive.line({3, -3}, 20);
    ASSERT_EQ(corners_of(path), (std::vector<int>{3, 2, 1}));
    // The whole swing back in one update. The events must be three removals and nothing else, so
    // the rope may not pass through a different wrap on the way.
    RopeChange change = drive.step({5, 2});
    EXPECT_EQ(change.events, (std::vector<PieceEvent>(3, PieceEvent::Removed)));
    EXPECT_EQ(path.piece_count(), 1u);
}

TEST(RopePathWrap, LettingGoOfACornerCanCatchTheNextObstacle) {
    // Wrapped under the unit box's corner 0, the back end swings down. A post
    // blocks the straight rope to the new position: the rope lets go of the box
    // and catches on the post.
    const RopeObstacle post = box_obstacle(8, {4, -2}, {0.2f, 0.2f}, 0);
    // One jump and twelve small steps have to end with the same bend on the post.
    for (int steps : {1, 12}) {
        SCOPED_TRACE(steps);
        RopePath path(kRopeRadius);
        path.reset({0, 0}, {6, -3});
        Driver drive{path, {unit_box()}};
        drive.line({6, -0.6f}, 10);
        ASSERT_EQ(corners_of(path), (std::vector<int>{0}));
        // The post can come in only now: the starting rope from (0, 0) to (6, -3) runs straight
        // through its centre at (4, -2). Once wrapped, the rope lies well above it.
        drive.obstacles.push_back(post);  // near the rope now
        drive.line({6, -3}, steps);
        ASSERT_EQ(path.wraps().size(), 1u);
        EXPECT_EQ(path.wraps()[0].obstacle_id, 8u);
        EXPECT_EQ(path.wraps()[0].corner, 2);
        EXPECT_EQ(path.wraps()[0].side, -1);
        drive.expect_clear();
    }
}

TEST(RopePathWrap, ObstacleMetBeforeTheRopeStraightensIsWrappedFirst) {
    // The post sits between the rope and the line front - corner it would
    // straighten on: the swinging rope reaches it while still bent round the box,
    // so the box keeps its wrap.
    const RopeObstacle post = box_obstacle(8, {4.5f, -0.8f}, {0.08f, 0.08f}, 0);
    RopePath path(kRopeRadius);
    path.reset({0, 0}, {6, -3});
    Driver drive{path, {unit_box()}};
    drive.line({6, -0.6f}, 10);
    ASSERT_EQ(corners_of(path), (std::vector<int>{0}));
    drive.obstacles.push_back(post);  // it slid in under the rope
    // At x = 4.5 the line from the origin through the corner (2.5, -0.5) is at y = -0.9, just
    // below the post's bottom at -0.88. The bent rope therefore sweeps into the post before it
    // could straighten, even though the whole swing is one update.
    drive.step({6, -3});
    ASSERT_EQ(path.wraps().size(), 2u);
    EXPECT_EQ(path.wraps()[0].obstacle_id, 7u);
    EXPECT_EQ(path.wraps()[1].obstacle_id, 8u);
    EXPECT_EQ(corners_of(path), (std::vector<int>{0, 2}));
    EXPECT_EQ(sides_of(path), (std::vector<int>{1, -1}));
    drive.expect_clear();
}

TEST(RopePathWrap, FastFlickWrapsEveryCornerInOneUpdate) {
    // Ending at (4.5, -3), the last stretch passes y = -0.5 at about x = 3.83, right of the box,
    // so two bends are enough. Ending at (3, -3) it would cut the box, so corner 1 is needed too.
    const SweepCase cases[] = {
        {"under the box, two corners", {6, -3}, {6, 3}, 1, {0, 1}, {1, 1}},
        {"over the box, two corners", {5, 2}, {4.5f, -3}, 1, {3, 2}, {-1, -1}},
        {"over and down the far side, three corners", {5, 2}, {3, -3}, 1, {3, 2, 1},
         {-1, -1, -1}},
        {"the same three in small steps", {5, 2}, {3, -3}, 25, {3, 2, 1}, {-1, -1, -1}},
    };
    for (const SweepCase& c : cases) run_sweep(c, {unit_box()});

    // The sweeps above compare only the final shape. This one looks at the events of a single
    // jump: three additions, with no wrap made and taken off again in between.
    RopePath path(kRopeRadius);
    path.reset({0, 0}, {5, 2});
    RopeChange change = path.update({0, 0}, {3, -3}, std::vector<RopeObstacle>{unit_box()});
    EXPECT_EQ(change.events, (std::vector<PieceEvent>(3, PieceEvent::Added)));
}

TEST(RopePathWrap, RopeThroughACornerExactlyDoesNotFlap) {
    // Corner 1 of this box is (3, 1): the rope to (6, 2) passes exactly through it.
    RopePath path(kRopeRadius);
    path.reset({0, 0}, {6, 0});
    Driver drive{path, {box_obstacle(2, {2.5f, 1.5f}, {0.5f, 0.5f}, 0)}};
    struct Step { Vec2 back; size_t wraps; };
    const Step steps[] = {
        {{6, 1}, 0},
        {{6, 2}, 0},  // touching the corner is clear
        {{6, 3}, 1},  // past it: wrapped
        {{6, 2}, 1},  // back on the line: the pushed-out wrap point still bends the rope
        {{6, 1}, 0},
        {{6, 2}, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "back at " << s.back.x << "," << s.back.y);
        // Repeating the same position must change nothing. The count at (6, 2) depends on where
        // the rope came from, 0 from below and 1 from above, and has to hold in both cases.
        for (int repeat = 0; repeat < 10; ++repeat) {
            drive.step(s.back);
            ASSERT_EQ(path.wraps().size(), s.wraps);
        }
    }
    // Over all sixty updates there is just one wrap and one unwrap; a corner that flickered would
    // raise both totals even if the count came out right at each check.
    EXPECT_EQ(drive.wraps_made, 1);
    EXPECT_EQ(drive.unwraps_made, 1);
}

TEST(RopePathWrap, RopeAlongAnEdge) {
    // The rope from the origin to (3, 0) lies on the bottom edge of the box [1,2]x[0,1].
    struct Case { const char* name; Vec2 to; std::vector<int> corners; };
    const Case cases[] = {
        {"sliding along the edge", {5, 0}, {}},
        {"lifting into the box wraps the far corner", {3, 0.5f}, {1}},
        {"dropping away", {3, -0.5f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RopePath path(kRopeRadius);
        path.reset({0, 0}, {3, 0});
        Driver drive{path, {box_obstacle(1, {1.5f, 0.5f}, {0.5f, 0.5f}, 0)}};
        // An update without movement comes first, to show that lying along the edge does not count
        // as a bend.
        drive.step({3, 0});
        // Lifting to (3, 0.5) would take the rope through the box. Bent at about (2.05, -0.05), it
        // passes the near corner's x = 1 at about y = -0.024, below the box, so the near corner
        // needs no bend.
        drive.line(c.to, 5);
        EXPECT_EQ(corners_of(path), c.corners);
        drive.expect_clear();
    }
}

TEST(RopePathWrap, FastMoveAcrossAThinWall) {
    // A wall 0.04 thick from y = -2.5 to 0.5 at x = 2: the back end jumps from one
    // side to the other and the rope goes over the wall's top.
    const SweepCase cases[] = {
        {"in one update", {4, 3}, {4, -3}, 1, {3, 2}, {-1, -1}},
        {"in small steps", {4, 3}, {4, -3}, 40, {3, 2}, {-1, -1}},
    };
    for (const SweepCase& c : cases)
        run_sweep(c, {box_obstacle(3, {2, -1}, {0.02f, 1.5f}, 0)});
}

TEST(RopePathWrap, WindingTwiceAroundOneObstacleAndBack) {
    RopePath path(kRopeRadius);
    path.reset({-4, 0}, {0, 2});
    Driver drive{path, {box_obstacle(9, {0, 0}, {0.5f, 0.5f}, 0)}};
    // Two clockwise turns in steps of 3 degrees, 240 updates. Four corners a turn give the eight
    // bends required below.
    drive.arc({0, 0}, 2, 90, 90 - 720, 3);
    std::vector<int> corners = corners_of(path);
    ASSERT_GE(corners.size(), 8u);
    // Adding 3 modulo 4 steps back by one corner, 0 to 3 to 2 and so on, which is clockwise for
    // corners numbered the other way.
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        EXPECT_EQ(corners[i + 1], (corners[i] + 3) % 4) << "clockwise, corner after corner";
    for (int side : sides_of(path)) EXPECT_EQ(side, -1);
    drive.expect_clear();
    float wound = path.length();

    // Unwinding has to take off the bends in reverse, including those on a corner that is in the
    // list twice. A mix-up between the two turns would leave pieces over.
    drive.arc({0, 0}, 2, 90 - 720, 90, 3);
    EXPECT_EQ(path.piece_count(), 1u);
    EXPECT_EQ(drive.unwraps_made, drive.wraps_made);
    EXPECT_LT(path.length(), wound);
}

TEST(RopePathWrap, RoundObstaclesWrapWithoutTheRopeCuttingIn) {
    struct Case { const char* name; RopeObstacle obstacle; float from_deg, to_deg; };
    const Case cases[] = {
        {"circle", circle_obstacle(11, {0, 0}, 1.0f), 45, -200},
        {"capsule", capsule_obstacle(12, {0, 0}, 1.0f, 0.5f, 0.4f, 6), 45, -200},
        {"capsule the other way", capsule_obstacle(12, {0, 0}, 1.0f, 0.5f, 0.4f, 6), -45, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RopePath path(kRopeRadius);
        float a = c.from_deg * kDeg2Rad;
        // Puts the back end at the arc's starting angle, so the arc's first small step follows on
        // from it without a jump.
        path.reset({-5, 0}, Vec2{std::cos(a), std::sin(a)} * 3.0f);
        Driver drive{path, {c.obstacle}};
        drive.arc({0, 0}, 3, c.from_deg, c.to_deg, 2);
        EXPECT_GE(path.wraps().size(), 5u);
        drive.expect_clear();
        // Distance from the true round shape, for a rope of this radius.
        bool circle = c.obstacle.id == 11;
        Vec2 axis{std::cos(0.4f), std::sin(0.4f)};
        for (const RopeStretch& s : path.stretches()) {
            float clearance = 1e9f;
            // Measures 201 points along the stretch against the true round shape, not the polygon
            // that stands in for it. The nearest one must keep nine tenths of the rope's radius,
            // 0.045.
            for (int k = 0; k <= 200; ++k) {
                Vec2 p = s.start + (s.end - s.start) * (static_cast<float>(k) / 200.0f);
                float d = circle ? p.length() - 1.0f
                                 : distance_to_segment(p, axis * -1.0f, axis * 1.0f) - 0.5f;
                clearance = std::fmin(clearance, d);
            }
            EXPECT_GE(clearance, kRopeRadius * 0.9f);
        }
    }
}

// Obstacles found usable are not checked again while their corners stay the
// same; one that changes in the same place in the list is checked afresh.
TEST(RopePathWrap, AnObstacleThatTurnsBadInPlaceIsStillReported) {
    RopePath path(kRopeRadius);
    path.reset({0, 0}, {6, -3});
    // Obstacle 42 sits at (3, 3), well away from the rope, so what changes between the updates is
    // the check of its corners and not the rope's shape.
    std::vector<RopeObstacle> obstacles{box_obstacle(42, {3, 3}, {0.5f, 0.5f}, 0), unit_box()};
    EXPECT_EQ(path.update({0, 0}, {6, -2.9f}, obstacles).error, "");
    EXPECT_EQ(path.update({0, 0}, {6, -2.8f}, obstacles).error, "");
    // Corners 0, 3, 2, 1 run the other way round. The id, the place in the list and the number of
    // corners are unchanged, so noticing the change takes a look at the corners themselves.
    std::swap(obstacles[0].corners[1], obstacles[0].corners[3]);  // now clockwise
    EXPECT_EQ(path.update({0, 0}, {6, -2.7f}, obstacles).error,
              "rope obstacle 42 is not a convex counter-clockwise polygon; ignored");
    obstacles[0].corners.resize(2);
    EXPECT_EQ(path.update({0, 0}, {6, -2.6f}, obstacles).error, "rope obstacle 42 needs at least 3 corners; ignored");
    // A repaired obstacle must be accepted again: the earlier refusal may not stick to its place
    // in the list.
    obstacles[0] = box_obstacle(42, {3, 3}, {0.5f, 0.5f}, 0);
    EXPECT_EQ(path.update({0, 0}, {6, -0.6f}, obstacles).error, "");
    EXPECT_EQ(corners_of(path), (std::vector<int>{0}));  // the box still wraps
}

TEST(RopePathWrap, BadInputIsReportedAndSkipped) {
    RopePath path(kRopeRadius);
    path.reset({0, 0}, {6, -3});
    std::vector<RopeObstacle> obstacles{{42, {{0, 0}, {1, 1}}}, unit_box()};
    // A bad obstacle is reported and left out while the rest of the update goes ahead, so an error
    // text does not mean that nothing moved.
    RopeChange change = path.update({0, 0}, {6, -0.6f}, obstacles);
    EXPECT_EQ(change.error, "rope obstacle 42 needs at least 3 corners; ignored");
    EXPECT_EQ(corners_of(path), (std::vector<int>{0}));  // the good box still wraps

    // An end that is not finite is different: the whole update is refused, and the back end and
    // the bend stay as the previous update left them.
    change = path.update({0, 0}, {std::nanf(""), 0}, obstacles);
    EXPECT_EQ(change.error, "rope update ignored: an end is not a finite position");
    expect_near(path.back(), {6, -0.6f});
    EXPECT_EQ(path.wraps().size(), 1u);

    // A negative or NaN amount leaves the rope as it was and gives no events.
    EXPECT_EQ(path.cut(-1).error,
              "rope cut ignored: the amount must be a finite length of at least 0");
    EXPECT_EQ(path.cut(std::nanf("")).events.size(), 0u);
    EXPECT_EQ(path.wraps().size(), 1u);
    // A radius that is not a number becomes 0, so it cannot spread into bend positions.
    EXPECT_EQ(RopePath(std::nanf("")).radius(), 0.0f);
}

// ---------------------------------------------------------------- length and cuts

// Wrapped under the unit box on corners 0 and 1: three stretches.
struct WrappedRope {
    RopePath path{kRopeRadius};
    std::vector<RopeObstacle> obstacles{unit_box()};
    // Measured once, in the constructor, from front to back. A later cut does not change these, so
    // they go on describing the uncut rope.
    float stretch_length[3] = {};
    WrappedRope() {
        path.reset({0, 0}, {6, -3});
        // One jump from below the box to above its far side makes both bends. The loop after it
        // relies on there being three stretches.
        path.update({0, 0}, {6, 3}, obstacles);
        for (size_t i = 0; i < 3; ++i) {
            RopeStretch s = path.stretch(i);
            stretch_length[i] = distance(s.start, s.end);
        }
    }
};

// Cuts can leave a stretch of no length, where a direction found by division would not be finite.
// This checks every piece for that as well as the total length.
void expect_finite_pieces(const RopePath& path) {
    for (const RopeStretch& s : path.stretches()) {
        PieceTransform t = piece_transform(s);
        EXPECT_TRUE(std::isfinite(t.midpoint.x) && std::isfinite(t.midpoint.y) &&
                    std::isfinite(t.angle) && std::isfinite(t.half_length));
    }
    EXPECT_TRUE(std::isfinite(path.length()));
}

bool inside_any(Vec2 p, const std::vector<RopeObstacle>& obstacles) {
    for (const RopeObstacle& o : obstacles)
        if (point_inside(p, o)) return true;
    return false;
}

TEST(RopePathWrap, DragsPastTouchingObstaclesSettleInEachUpdate) {
    // Pairs that touch or overlap a little, the way level pieces are laid.
    struct Case { const char* name; std::vector<RopeObstacle> obstacles; };
    const Case cases[] = {
        {"boxes side by side", {box_obstacle(1, {0, 1.5f}, {0.5f, 0.3f}, 0), box_obstacle(2, {0.9f, 1.7f}, {0.4f, 0.3f}, 0)}},
        {"a box on a box", {box_obstacle(1, {0, 1.5f}, {0.6f, 0.25f}, 0), box_obstacle(2, {0.2f, 2.0f}, {0.3f, 0.25f}, 0)}},
        {"a round post against a box", {box_obstacle(1, {0, 1.8f}, {0.55f, 0.27f}, 0), circle_obstacle(2, {0.9f, 1.75f}, 0.35f)}},
        {"a capsule across a box", {box_obstacle(1, {0, 1.5f}, {0.5f, 0.5f}, 0.3f), capsule_obstacle(2, {0.6f, 2.0f}, 0.4f, 0.12f, 1.2f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A wider rope than in the other tests, so its bends are pushed further out and more
        // easily reach into the neighbouring obstacle.
        RopePath path(0.08f);
        path.reset({0, -3}, {0, -1});
        Driver drive{path, c.obstacles};
        // The same deterministic scribble over and round the pair for each case.
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        };
        for (int move = 0; move < 300; ++move) {
            // Targets range from -3 to 3 in x and from -0.8 to 4.2 in y, an area that takes in
            // both obstacles, so many of them lie inside one.
            Vec2 to{next() * 3.0f, 1.7f + next() * 2.5f};
            // Between 1 and 6 updates a move, mixing sudden jumps with slower drags.
            int steps = 1 + static_cast<int>((next() + 1.0f) * 3.0f);
            drive.line(to, steps);  // fails on any error, "stopped after" included
            // Where two obstacles touch, a bend pushed out from one could land in the other. The
            // bends are therefore tested against both, not just against the one they belong to.
            for (const WrapPoint& w : path.wraps())
                ASSERT_FALSE(inside_any(w.position, c.obstacles))
                    << "move " << move << ": bend (" << w.position.x << "," << w.position.y << ") inside an obstacle";
        }
        EXPECT_GT(drive.wraps_made, 50) << "the scribble should wrap often";
    }
}

TEST(RopePathWrap, MovingTheFrontEndWrapsAndUnwraps) {
    // The back end stays above a box at the origin; the front end swings
    // below it from left to right and back.
    const std::vector<RopeObstacle> box{box_obstacle(4, {0, 0}, {0.5f, 0.5f}, 0)};
    RopePath path(kRopeRadius);
    const Vec2 back{0, 3};
    path.reset({-1.5f, -3}, back);
    int pieces = 1;
    // The driver holds the front still, so this moves it here, 0.1 an update, and keeps the piece
    // count itself. An ASSERT that fails inside leaves the lambda but not the test.
    auto swing_front = [&](float from_x, float to_x) {
        for (int i = 1; i <= 30; ++i) {
            Vec2 front{from_x + (to_x - from_x) * static_cast<float>(i) / 30.0f, -3};
            RopeChange change = path.update(front, back, box);
            ASSERT_EQ(change.error, "");
            pieces += change.added() - change.removed();
            ASSERT_EQ(static_cast<size_t>(pieces), path.piece_count());
        }
    };
    // At first the rope crosses y = 0 at x = -0.75, left of the box. It has to stay on that side
    // while the front passes underneath, which leaves the two left corners as bends.
    swing_front(-1.5f, 1.5f);
    // Round the box's left side: bottom-left then top-left, turning clockwise
    // seen from the front end.
    EXPECT_EQ(corners_of(path), (std::vector<int>{0, 3}));
    EXPECT_EQ(sides_of(path), (std::vector<int>{-1, -1}));
    for (const RopeStretch& st : path.stretches()) EXPECT_TRUE(segment_is_clear(st.start, st.end, box));
    expect_near(path.front(), {1.5f, -3});
    expect_near(path.back(), back);
    swing_front(1.5f, -1.5f);
    EXPECT_EQ(path.piece_count(), 1u);
}

TEST(RopePathWrap, BackEndSentIntoAnObstacleStopsAtItsSurface) {
    const std::vector<RopeObstacle> box{box_obstacle(4, {0, 0}, {0.5f, 0.5f}, 0)};
    for (int steps : {1, 10}) {
        SCOPED_TRACE(testing::Message() << steps << " updates");
        RopePath path(kRopeRadius);
        path.reset({-2, -4}, {-2, 0});
        Driver drive{path, box};
        // In ten steps the seventh target is -2 + 2.2 * 0.7 = -0.46, already past the face at x =
        // -0.5, so the last four updates all aim inside and must be stopped one after another.
        drive.line({0.2f, 0}, steps);  // aimed into the box
        EXPECT_FALSE(inside_any(path.back(), box));
        EXPECT_NEAR(path.back().x, -0.5f, 0.01f);
        EXPECT_NEAR(path.back().y, 0.0f, 1e-4f);
        drive.expect_clear();
        // Out again the way it came: the end goes where it is sent, and the
        // straight rope, clear of the box, bends on nothing.
        drive.line({-2, 0.5f}, steps);
        // Having been stopped earlier must not hold the end back now: a target in the open is
        // reached exactly.
        expect_near(path.back(), {-2, 0.5f});
        EXPECT_EQ(path.piece_count(), 1u);
    }
}

// The hand jumps through the unit box (or cuts across it in small steps): the
// rope goes round the side the hand passed nearer, one corner after another,
// and never across the box.
TEST(RopePathWrap, HandPassingThroughAnObstacleGoesRoundTheNearerSide) {
    // At x = 3.2 the hand is 0.3 from the box's right face and 0.7 from its left, so the rope goes
    // round the right side. At x = 2.8 it is the other way about, and the straight rope to (2.8,
    // -3) meets nothing.
    const SweepCase cases[] = {
        {"down through the far half", {3.2f, 3}, {3.2f, -3}, 1, {3, 2, 1}, {-1, -1, -1}},
        {"the same in small steps", {3.2f, 3}, {3.2f, -3}, 20, {3, 2, 1}, {-1, -1, -1}},
        {"up through the far half", {3.2f, -3}, {3.2f, 3}, 1, {0, 1, 2}, {1, 1, 1}},
        {"down through the near half: past the front end's side", {2.8f, 3}, {2.8f, -3}, 1, {}, {}},
        {"across the top far corner", {2.9f, 1}, {4, 0}, 1, {3, 2}, {-1, -1}},
    };
    for (const SweepCase& c : cases) run_sweep(c, {unit_box()});
}

TEST(RopePathWrap, HandBackThroughTheObstacleTakesTheBendsOffAgain) {
    for (int steps : {1, 20}) {
        SCOPED_TRACE(testing::Message() << steps << " updates");
        RopePath path(kRopeRadius);
        path.reset({0, 0}, {3.2f, 3});
        Driver drive{path, {unit_box()}};
        drive.line({3.2f, -3}, steps);
        ASSERT_EQ(path.wraps().size(), 3u);
        // The same path back has to undo the three bends. Going round the other side would instead
        // add bends and leave the box encircled.
        drive.line({3.2f, 3}, steps);
        EXPECT_EQ(path.piece_count(), 1u);
        EXPECT_EQ(drive.unwraps_made, drive.wraps_made);
        expect_near(path.back(), {3.2f, 3});
    }
}

// A thousand jumps anywhere around a turned box, one update each, the rope
// held or free; no stretch may cross the box. A stretch may lie on an edge, so
// it is checked against the box less a millimetre. Returns the wraps made.
int scribble_round_a_turned_box(bool held, uint32_t seed) {
    const RopeObstacle box = box_obstacle(5, {0, 0}, {1.2f, 0.7f}, 0.6f);
    const std::vector<RopeObstacle> inner{box_obstacle(5, {0, 0}, {1.199f, 0.699f}, 0.6f)};
    RopePath path(kRopeRadius);
    path.reset({-4, -3}, {-2, 2});
    Driver drive{path, {box}};
    // Fixes the held length at the starting distance from (-4, -3) to (-2, 2), about 5.39. Many of
    // the jumps then aim beyond reach and are drawn back.
    if (held) path.anchor();
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    };
    for (int move = 0; move < 1000; ++move) {
        // Targets fill the square from -4 to 4, the box included, so some jumps end inside it and
        // some pass right through.
        drive.step({next() * 4.0f, next() * 4.0f});
        for (const RopeStretch& s : path.stretches()) {
            EXPECT_TRUE(segment_is_clear(s.start, s.end, inner)) << "move " << move;
            // Stops at the first crossing, since a rope that is already across the box would
            // report the same fault again in each later move.
            if (!segment_is_clear(s.start, s.end, inner)) return drive.wraps_made;
        }
    }
    return drive.wraps_made;
}

TEST(RopePathWrap, FastScribblesNeverLeaveTheRopeAcrossAnObstacle) {
    EXPECT_GT(scribble_round_a_turned_box(false, 777), 200) << "the scribble should wrap often";
}

TEST(RopePathWrap, CornerSqueezedByAnObstacleBesideItStillBends) {
    // A plank turned 5 degrees leans over the unit square's top-right corner
    // (0.5, 0.5), 0.016 above it: a slot narrower than the rope. The rope
    // through the slot swings down past the corner and bends on it there.
    const std::vector<RopeObstacle> obstacles{
        box_obstacle(1, {0, 0}, {0.5f, 0.5f}, 0),
        box_obstacle(2, {1.48977f, 0.93094f}, {1, 0.5f}, -5 * kDeg2Rad),
    };
    RopePath path(kRopeRadius);
    path.reset({-4, 1.318f}, {0.7f, 0.472f});
    Driver drive{path, obstacles};
    // Confirms that the starting position is a valid one. If the rope already cut an obstacle
    // here, the later result would say nothing about the bend.
    drive.expect_clear();
    drive.line({0.8f, 0.3f}, 10);
    ASSERT_EQ(path.wraps().size(), 1u);
    EXPECT_EQ(path.wraps()[0].obstacle_id, 1u);
    EXPECT_EQ(path.wraps()[0].corner, 2);
    // Pushed out by the full radius the bend would be near (0.55, 0.55), inside the plank, whose
    // underside is at about y = 0.511 there. It must lie beyond the corner on both axes and still
    // be in neither obstacle.
    const Vec2 bend = path.wraps()[0].position;
    EXPECT_GT(bend.x, 0.5f);
    EXPECT_GT(bend.y, 0.5f);
    EXPECT_FALSE(inside_any(bend, obstacles));
    drive.expect_clear();
}

TEST(RopePathWrap, BackEndSentThroughOneBoxIntoTheNextStopsOutsideBoth) {
    // Two boxes share the face x = 0.5; the back end is sent through the
    // right one into the left one.
    const std::vector<RopeObstacle> boxes{box_obstacle(1, {0, 0}, {0.5f, 0.5f}, 0),
                                          box_obstacle(2, {1, 0}, {0.5f, 0.5f}, 0)};
    for (int steps : {1, 4}) {
        SCOPED_TRACE(testing::Message() << steps << " updates");
        RopePath path(kRopeRadius);
        path.reset({3, -3}, {2, 0.2f});
        Driver drive{path, boxes};
        drive.line({0.2f, 0.2f}, steps);
        EXPECT_FALSE(inside_any(path.back(), boxes));
        // The first surface met is the right box's far face at x = 1.5. Stopping at the left box's
        // own surface, x = 0.5, would leave the end against the right box with the rope running
        // through it.
        EXPECT_NEAR(path.back().x, 1.5f, 0.01f);
        drive.expect_clear();
    }
}

TEST(RopePathLength, IsTheSumOfTheStretches) {
    WrappedRope rope;
    ASSERT_EQ(rope.path.wraps().size(), 2u);
    float sum = rope.stretch_length[0] + rope.stretch_length[1] + rope.stretch_length[2];
    EXPECT_NEAR(rope.path.length(), sum, 1e-5f);
    EXPECT_GT(rope.path.length(), distance(Vec2{0, 0}, Vec2{6, 3}));
}

TEST(RopePathCut, FreeRopeShortensFromTheFront) {
    // Supplies the lengths for the table. The cases cut ropes of their own, because a cut changes
    // the path for good.
    WrappedRope base;
    const float* l = base.stretch_length;
    struct Case { const char* name; float amount; size_t wraps; int stretch; float along; };
    // `stretch`/`along`: where the new front end lies on the uncut rope.
    const Case cases[] = {
        {"zero", 0, 2, 0, 0},
        {"within the first stretch", l[0] * 0.5f, 2, 0, l[0] * 0.5f},
        {"landing on a wrap point", l[0], 1, 1, 0},
        {"a rounding short of a wrap point", l[0] - 2e-6f, 1, 1, 0},
        {"past two wrap points", l[0] + l[1] + 0.5f, 0, 2, 0.5f},
        {"the whole rope", l[0] + l[1] + l[2], 0, 2, l[2]},
        {"longer than the rope", 100, 0, 2, l[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WrappedRope rope;
        float before = rope.path.length();
        // Taken before the cut, since afterwards the stretches are numbered from the new front.
        RopeStretch on = rope.path.stretch(static_cast<size_t>(c.stretch));
        Vec2 expected = on.start + (on.end - on.start) * (c.along / distance(on.start, on.end));
        RopeChange change = rope.path.cut(c.amount);
        EXPECT_EQ(change.error, "");
        EXPECT_EQ(rope.path.wraps().size(), c.wraps);
        // One removal for each bend the new front has passed. Landing on a bend, or within a
        // rounding of it, also takes that bend off, so no piece of almost no length is left.
        EXPECT_EQ(change.events, std::vector<PieceEvent>(2 - c.wraps, PieceEvent::Removed));
        expect_near(rope.path.front(), expected);
        expect_near(rope.path.back(), {6, 3});
        // A free rope can be cut by more than its length; it then ends as a single piece of length
        // 0 at the back end.
        EXPECT_NEAR(rope.path.length(), std::fmax(0.0f, before - c.amount), 1e-4f);
        expect_finite_pieces(rope.path);
        // The rope carries on from its new front end.
        Driver drive{rope.path, rope.obstacles, static_cast<int>(rope.path.piece_count())};
        // After the largest cuts this starts from a rope of zero length, which must still accept
        // updates.
        drive.line({6, 2}, 3);
    }
}

// On an anchored rope the front stays and the back end is drawn in along the path, the opposite of
// a free rope. An amount above the held length is turned down without an error and changes
// nothing, whereas a free rope would be used up.
TEST(RopePathCut, AnchoredRopeIsDrawnInAlongThePath) {
    WrappedRope base;
    const float* l = base.stretch_length;
    float total = l[0] + l[1] + l[2];
    struct Case { const char* name; float amount; float held; size_t wraps; };
    const Case cases[] = {
        {"within the last stretch", 1.0f, total - 1.0f, 2},
        {"landing on the last wrap point", l[2], l[0] + l[1], 1},
        {"a rounding short of the last wrap point", l[2] - 2e-6f, l[0] + l[1], 1},
        {"a rounding past the last wrap point", l[2] + 2e-6f, l[0] + l[1], 1},
        {"crossing two wrap points in one step", l[2] + l[1] + 0.3f, l[0] - 0.3f, 0},
        {"to zero", total, 0, 0},
        {"longer than the held length: nothing to cut", total + 1, total, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WrappedRope rope;
        std::vector<RopeStretch> uncut = rope.path.stretches();
        rope.path.anchor();
        EXPECT_NEAR(rope.path.held_length(), total, 1e-4f);
        RopeChange change = rope.path.cut(c.amount);
        EXPECT_EQ(change.error, "");
        EXPECT_NEAR(rope.path.held_length(), c.held, 1e-4f);
        EXPECT_EQ(rope.path.wraps().size(), c.wraps);
        EXPECT_EQ(change.events, std::vector<PieceEvent>(2 - c.wraps, PieceEvent::Removed));
        EXPECT_NEAR(rope.path.length(), c.held, 1e-4f);
        expect_near(rope.path.front(), {0, 0});
        // The back end lies on the uncut path, c.held from the front.
        float walked = 0;
        // Guards the loop below: if no stretch were long enough, nothing would be compared and the
        // case would pass unseen.
        bool on_path = false;
        for (const RopeStretch& s : uncut) {
            float len = distance(s.start, s.end);
            // The slack of 1e-4 makes a cut that lands on a bend match the stretch ending there.
            // With l[0] + l[1] held, the second stretch is chosen and k comes out as about 1, its
            // end.
            if (walked + len >= c.held - 1e-4f) {
                float k = len > 0 ? (c.held - walked) / len : 0;
                expect_near(rope.path.back(), s.start + (s.end - s.start) * k);
                on_path = true;
                break;
            }
            walked += len;
        }
        EXPECT_TRUE(on_path);
        expect_finite_pieces(rope.path);
    }
}

TEST(RopePathCut, ReelingInEveryFrameKeepsTheCut) {
    WrappedRope rope;
    // The rope already has two bends, so the count starts at 3 pieces.
    Driver drive{rope.path, rope.obstacles, 3};
    rope.path.anchor();
    float held = rope.path.length();
    for (int frame = 0; frame < 200; ++frame) {
        // The game's order: cut, anchor again, then the hand follows the back end.
        drive.apply(rope.path.cut(0.1f));
        rope.path.anchor();
        // Sending the back end to where it already is must neither lengthen the rope nor bring
        // back a bend that the cut removed.
        drive.step(rope.path.back());
        // Mirrors the rule that a cut above the held length does nothing. The rope is about 7.9
        // long, so some 79 cuts take effect and the remaining frames leave the last scrap as it
        // is.
        if (held >= 0.1f) held -= 0.1f;
        ASSERT_NEAR(rope.path.held_length(), held, 1e-3f) << "frame " << frame;
        ASSERT_NEAR(rope.path.length(), held, 1e-3f) << "frame " << frame;
    }
    EXPECT_LT(rope.path.length(), 0.1f);
    EXPECT_EQ(rope.path.piece_count(), 1u);
    EXPECT_EQ(drive.unwraps_made, 2);
}

TEST(RopePathAnchor, DraggingBeyondTheHeldLengthIsHeldBack) {
    RopePath path(kRopeRadius);
    path.reset({0, 0}, {6, -3});
    Driver drive{path, {unit_box()}};
    drive.line({6, -0.6f}, 10);
    ASSERT_EQ(path.wraps().size(), 1u);
    path.anchor();
    float held = path.held_length();
    Vec2 w = path.wraps()[0].position;
    // What is left of the held length after the part from the front to the bend is used up. It is
    // as far as the back end can get from the bend.
    float remaining = held - distance(Vec2{0, 0}, w);

    drive.step({20, -1});
    Vec2 toward = Vec2{20, -1} - w;
    // The end stops on the straight line from the bend to the hand, not on the line from the
    // front.
    expect_near(path.back(), w + toward * (remaining / toward.length()));
    EXPECT_NEAR(path.length(), held, 1e-4f);

    drive.step({5, -1});  // within reach: the hand goes where it is dragged
    expect_near(path.back(), {5, -1});
    EXPECT_LT(path.length(), held);

    // A slack rope keeps its held length through a cut and a second anchor.
    drive.apply(path.cut(0.5f));
    path.anchor();
    // At (5, -1) the rope has about 0.96 of slack, so cutting 0.5 lowers the held length without
    // moving the back end. Anchoring again must not shrink the held length to the present, shorter
    // one.
    EXPECT_NEAR(path.held_length(), held - 0.5f, 1e-5f);
    expect_near(path.back(), {5, -1});
    drive.step({20, -1});
    EXPECT_NEAR(path.length(), held - 0.5f, 1e-4f);

    // After a release the same target that was out of reach is met exactly.
    path.release();
    drive.step({20, -1});
    expect_near(path.back(), {20, -1});
}

TEST(RopePathAnchor, HeldRopeSwingingRoundAnObstacleNeverGrows) {
    RopePath path(kRopeRadius);
    path.reset({0, 0}, {6, -3});
    Driver drive{path, {unit_box()}};
    path.anchor();
    float held = path.held_length();
    for (int i = 1; i <= 60; ++i) {
        // Runs from -23 to 154 degrees at radius 10, while the held length is about 6.7. The rope
        // therefore stays taut as it bends round the box.
        float a = (-26.0f + 3.0f * static_cast<float>(i)) * kDeg2Rad;
        drive.step(Vec2{std::cos(a), std::sin(a)} * 10.0f);  // always out of reach
        // The limit is tighter upwards than the comparison after it: the rope may come out up to
        // 1e-3 short, but hardly any longer than what is held.
        ASSERT_LE(path.length(), held + 1e-4f);
        ASSERT_NEAR(path.length(), held, 1e-3f);
    }
    EXPECT_GE(path.wraps().size(), 2u);
    drive.expect_clear();
}

// The count of wraps is not looked at here, because a held rope cannot follow all the jumps. What
// matters is the crossing check inside the scribble.
TEST(RopePathAnchor, HeldRopeSwungAcrossAnObstacleNeverCrossesIt) {
    // A held end jumped across the box stops at its surface rather than
    // landing beyond it.
    scribble_round_a_turned_box(true, 4242);
}

// ---------------------------------------------------------------- pieces

TEST(RopePathPieces, TransformsCoverTheirStretches) {
    RopePath path(kRopeRadius);
    path.reset({0, 0}, {5, 2});
    path.update({0, 0}, {3, -3}, std::vector<RopeObstacle>{unit_box()});
    std::vector<RopeStretch> stretches = path.stretches();
    ASSERT_EQ(stretches.size(), 4u);
    ASSERT_EQ(stretches.size(), path.piece_count());
    expect_near(stretches.front().start, path.front());
    expect_near(stretches.back().end, path.back());
    for (size_t i = 0; i < stretches.size(); ++i) {
        SCOPED_TRACE(i);
        // Tolerance 0: neighbouring stretches share the very same point, so no gap can open
        // between two pieces.
        if (i > 0) expect_near(stretches[i].start, stretches[i - 1].end, 0);
        PieceTransform t = piece_transform(stretches[i]);
        Vec2 along{std::cos(t.angle), std::sin(t.angle)};
        // Rebuilds both ends from the midpoint, angle and half length, which also shows that the
        // angle points from start to end and not the reverse.
        expect_near(t.midpoint - along * t.half_length, stretches[i].start);
        expect_near(t.midpoint + along * t.half_length, stretches[i].end);
    }

    // A stretch of no length has no direction; its angle has to be 0 and not NaN.
    PieceTransform empty = piece_transform({{1, 1}, {1, 1}});
    EXPECT_EQ(empty.half_length, 0.0f);
    EXPECT_EQ(empty.angle, 0.0f);
    expect_near(empty.midpoint, {1, 1});
    EXPECT_NEAR(piece_transform({{0, 0}, {0, -2}}).angle, -kPi / 2, 1e-6f);
}

// ---------------------------------------------------------------- determinism

uint64_t scripted_run_hash() {
    // Moves the back end through a fixed course and folds events, bends and end positions into one
    // number. No random or timed input is used, so two runs must agree exactly.
    std::vector<RopeObstacle> obstacles{
        box_obstacle(1, {3, -1.5f}, {0.5f, 0.5f}, 0.3f),
        circle_obstacle(2, {0, 3}, 0.6f),
        capsule_obstacle(3, {-3, -1}, 0.8f, 0.3f, 1.0f, 4),
        box_obstacle(4, {1, -3}, {0.1f, 1.0f}, -0.2f),
    };
    RopePath path(kRopeRadius);
    path.reset({0, 0}, {5, 0.7f});
    uint64_t hash = 1469598103934665603ull;
    // Takes the bytes lowest first by shifting, which does not depend on how the machine stores
    // them. A byte is mixed in before the multiplication, so the order of the values affects the
    // result; the product wraps round at 64 bits.
    auto mix = [&hash](uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (v >> (8 * i)) & 0xff;
            hash *= 1099511628211ull;
        }
    };
    auto mix_vec = [&mix](Vec2 v) {
        // The bits go in unrounded, so the smallest change in a coordinate changes the hash.
        mix(std::bit_cast<uint32_t>(v.x));
        mix(std::bit_cast<uint32_t>(v.y));
    };
    size_t most_wraps = 0;
    for (int step = 0; step < 600; ++step) {
        float t = static_cast<float>(step) * 0.02f;
        // A circle of radius 5 with a wobble of up to 0.7 on both axes, so the rope meets the
        // obstacles at varying distances. Over the 600 steps it makes about 1.7 turns.
        Vec2 back{5.0f * std::cos(0.9f * t) + 0.7f * std::sin(2.3f * t),
                  5.0f * std::sin(0.9f * t) + 0.7f * std::cos(1.7f * t)};
        // The first 420 steps run with a free rope; from here on the held length limits it.
        if (step == 420) path.anchor();
        RopeChange change = path.update({0, 0}, back, obstacles);
        // Fifty cuts of 0.02 reel in up to 1.0 altogether. The result replaces that of the update,
        // so in these steps the events hashed are the cut's, while the update shows through the
        // bends and the end position.
        if (step >= 450 && step < 500) change = path.cut(0.02f);
        for (PieceEvent e : change.events) mix(static_cast<uint64_t>(static_cast<int>(e) + 2));
        // The number of bends goes in ahead of the bends themselves, so lists of different lengths
        // do not run together.
        mix(path.wraps().size());
        for (const WrapPoint& w : path.wraps()) {
            mix_vec(w.position);
            mix(w.obstacle_id);
            mix(static_cast<uint64_t>(w.corner));
        }
        mix_vec(path.back());
        most_wraps = std::max(most_wraps, path.wraps().size());
    }
    // Keeps the hash meaningful: a course that missed the obstacles would repeat just as well and
    // test nothing.
    EXPECT_GE(most_wraps, 3u) << "the script should wrap several corners";
    return hash;
}

// Recorded from this script; a change means the rope now behaves differently.
constexpr uint64_t kScriptedRunHash = 7648229071106810495ull;

// The first comparison shows that nothing carries over from one run to the next; the second
// compares with the recorded value. Changing the script, the order of hashing or the sine and
// cosine results changes that value as well, not just a change in the rope.
TEST(RopePathDeterminism, ScriptedRunHashesTheSame) {
    uint64_t first = scripted_run_hash();
    EXPECT_EQ(scripted_run_hash(), first);
    EXPECT_EQ(first, kScriptedRunHash);
}

}  // namespace
}  // namespace wrapline
