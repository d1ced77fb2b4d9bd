/*
 * Reads from a loaded level what a solver needs: what to grab, where it must go, which panels tell
 * the result, and points worth dragging through. `probe_level` picks the controller and so the
 * level's kind; the anchors come from the colliders as they stand at that moment. `LevelWatch`
 * then takes the same probe and, while the level runs, uses its kind to choose which game state
 * tells of a loss or a started reel.
 */
#include "app/solve/level_probe.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime.h"
#include "game/levels/change_extra_sprite_over.h"
#include "game/levels/drag.h"
#include "game/levels/game_manager.h"
#include "game/levels/line_renderer.h"

namespace wrapline {

namespace {

// The part of the world a drag may reach: the view of a size-5 camera on the
// portrait screen, less a rim the finger cannot use.
constexpr float kReachX = 2.6f;
// Both reaches are measured from the world's origin to either side, so y may run from -4.7 to 4.7.
constexpr float kReachY = 4.7f;
// Anchors closer than this are one.
constexpr float kAnchorSpacing = 0.25f;
// Beyond an obstacle's edge by the grabbed object's radius and this.
constexpr float kClearance = 0.15f;

Vec2 flat(Vec3 v) { return {v.x, v.y}; }

// A box held as its centre and half its size. While `any` is false no collider has been added and
// the numbers mean nothing.
struct Extent {
    Vec2 centre{};
    Vec2 half{};
    bool any = false;
};

// The obstacle's outline as a box, rotation left out: anchors are guesses
// the physics then tries.
Extent extent_of(const GameObject& o) {
    Extent e;
    const Vec3 s = o.lossy_scale();
    // Boxes stretch by each axis, but round shapes take the larger scale on both, so the outline
    // is never too small for them.
    const float sx = std::fabs(s.x), sy = std::fabs(s.y), smax = std::max(sx, sy);
    const Vec2 at = flat(o.position());
    // Widens the box to hold one more. In x, centre 0 with half 1 joined by centre 3 with half 1
    // spans -1 to 4, giving centre 1.5 and half 2.5.
    auto grow = [&](Vec2 centre, Vec2 half) {
        if (!e.any) {
            e = {centre, half, true};
            return;
        }
        const float x0 = std::min(e.centre.x - e.half.x, centre.x - half.x);
        const float x1 = std::max(e.centre.x + e.half.x, centre.x + half.x);
        const float y0 = std::min(e.centre.y - e.half.y, centre.y - half.y);
        const float y1 = std::max(e.centre.y + e.half.y, centre.y + half.y);
        e.centre = {(x0 + x1) / 2, (y0 + y1) / 2};
        e.half = {(x1 - x0) / 2, (y1 - y0) / 2};
    };
    for (auto* c : o.get_components<BoxCollider>())
        if (!c->trigger) grow(at + Vec2{c->center.x * sx, c->center.y * sy}, {c->size.x * sx / 2, c->size.y * sy / 2});
    for (auto* c : o.get_components<SphereCollider>())
        if (!c->trigger) grow(at + Vec2{c->center.x * sx, c->center.y * sy}, {c->radius * smax, c->radius * smax});
    for (auto* c : o.get_components<CapsuleCollider>()) {
        if (c->trigger) continue;
        // Height counts the round ends: height 2 and radius 0.5 reach 1 from the centre. A height
        // under twice the radius leaves a ball, so the reach is then the radius.
        const float r = c->radius * smax, h = std::max(c->height / 2, c->radius) * smax;
        grow(at + Vec2{c->center.x * sx, c->center.y * sy}, c->direction == 0 ? Vec2{h, r} : Vec2{r, h});
    }
    for (auto* c : o.get_components<BoxCollider2D>()) grow(at, {c->size.x * sx / 2, c->size.y * sy / 2});
    for (auto* c : o.get_components<CircleCollider2D>()) grow(at, {c->radius * smax, c->radius * smax});
    return e;
}

// Takes the longer half side, so the margin suits the object whichever way it passes; without a
// collider 0.4 is assumed.
float grab_radius(const GameObject& o) {
    const Extent e = extent_of(o);
    return e.any ? std::max(e.half.x, e.half.y) : 0.4f;
}

// Drops a point out of reach, too near the target (which needs no anchor of its own) or too near
// one already kept. The first of two close points wins, so the order of calls decides which stays.
void add_anchor(std::vector<Vec2>& anchors, Vec2 p, Vec2 target) {
    if (std::fabs(p.x) > kReachX || std::fabs(p.y) > kReachY) return;
    if (distance(p, target) < kAnchorSpacing) return;
    for (const Vec2& a : anchors)
        if (distance(a, p) < kAnchorSpacing) return;
    anchors.push_back(p);
}

// Round every obstacle's corners, over what the move may pick up or bend
// at, and a coarse grid for open ground.
std::vector<Vec2> anchors_of(Runtime& rt, const GameObject& grab, const GameObject* target, Vec2 target_at) {
    std::vector<Vec2> anchors;
    // A grabbed object of radius 0.4 gives a margin of 0.55, so an obstacle with half width 1 gets
    // its corner anchors 1.55 from its centre.
    const float margin = grab_radius(grab) + kClearance;
    for (GameObject* o : rt.world().all_objects()) {
        // The grabbed object and the target are no obstacles to this move, and inactive or parked
        // objects are not in its way.
        if (o == &grab || o == target || !o->active_in_hierarchy() || o->parked() || o->compare_tag("Line")) continue;
        const Extent e = extent_of(*o);
        if (!e.any) continue;
        const bool solid = o->compare_tag("Objects") || o->compare_tag("Enmy");
        // The centre is offered only for objects without these two tags, as those are treated as
        // something to go round and not through.
        if (!solid) add_anchor(anchors, e.centre, target_at);
        for (float dx : {-1.f, 1.f})
            for (float dy : {-1.f, 1.f})
                add_anchor(anchors, e.centre + Vec2{dx * (e.half.x + margin), dy * (e.half.y + margin)}, target_at);
    }
    // Added last, so these fifteen points only fill places where no obstacle has left an anchor
    // nearby.
    for (float x : {-1.8f, 0.f, 1.8f})
        for (float y : {-2.8f, -1.4f, 0.f, 1.4f, 2.8f}) add_anchor(anchors, {x, y}, target_at);
    return anchors;
}

std::string path_or_empty(const ObjectRef& ref) { return ref ? ref->path() : std::string(); }

template <class C>
C* find_controller(Runtime& rt) {
    // The first match in the world's order wins; a controller on an inactive object is passed
    // over.
    for (GameObject* o : rt.world().all_objects())
        if (o->active_in_hierarchy())
            if (C* c = o->get_component<C>()) return c;
    return nullptr;
}

}  // namespace

const char* level_kind_name(LevelKind kind) {
    switch (kind) {
        case LevelKind::Rope: return "rope";
        case LevelKind::Drag: return "drag";
        case LevelKind::Line: return "line";
    }
    return "?";
}

// Gives nothing and a reason in `why` when the level cannot be played by a drag. `why` must come
// in empty: it is also the sign of failure, so text left from an earlier call would reject a good
// level.
std::optional<LevelProbe> probe_level(Runtime& rt, std::string& why) {
    LevelProbe probe;
    GameObject* grab = nullptr;
    GameObject* target = nullptr;
    // The order decides the kind when a level has more than one controller: GameManager first,
    // then DRAG, then Line_Renderer.
    if (auto* gm = find_controller<GameManager>(rt)) {
        probe.kind = LevelKind::Rope;
        grab = &gm->object();
        target = gm->Target.get();
        probe.win_panel_path = path_or_empty(gm->Game_Win_Panal);
        probe.lose_panel_path = path_or_empty(gm->Game_Over_Panal);
    } else if (auto* drag = find_controller<DRAG>(rt)) {
        probe.kind = LevelKind::Drag;
        grab = &drag->object();
        target = drag->Target.get();
        probe.win_panel_path = path_or_empty(drag->Game_Win_Panal);
        probe.lose_panel_path = path_or_empty(drag->Game_Over_Panal);
    } else if (auto* line = find_controller<Line_Renderer>(rt)) {
        probe.kind = LevelKind::Line;
        grab = line->Moveble_Object.get();
        target = rt.world().find_object_if([](const GameObject& o) { return o.compare_tag("Target") && o.active_in_hierarchy(); });
        probe.win_panel_path = path_or_empty(line->Game_Complete_Panal);
        probe.lose_panel_path = path_or_empty(line->Game_Over_Panal);
    } else {
        why = "no GameManager, DRAG or Line_Renderer in the level";
        return std::nullopt;
    }
    // Only the first thing missing is named. A missing lose panel is no failure; its path just
    // stays empty.
    if (!grab) why = "the controller has nothing for the player to move";
    else if (!target) why = "the level has no target";
    else if (probe.win_panel_path.empty()) why = "the controller has no win panel";
    if (!why.empty()) return std::nullopt;
    probe.grab_path = grab->path();
    // Positions are copied, so the probe keeps the level's starting layout even after objects
    // move.
    probe.grab = flat(grab->position());
    probe.target = flat(target->position());
    probe.anchors = anchors_of(rt, *grab, target, probe.target);
    return probe;
}

LevelWatch::LevelWatch(Runtime& rt, const LevelProbe& probe) : rt_(rt), probe_(probe) {
    // A panel not found yet leaves an empty reference, and `open` then searches by path at each
    // call.
    auto found = [&](const std::string& path) { return ObjectRef(path.empty() ? nullptr : rt.world().find(path)); };
    win_panel_ = found(probe.win_panel_path);
    lose_panel_ = found(probe.lose_panel_path);
    // Only this kind keeps its controller here; the other two are reached through their static
    // `instance`.
    if (probe.kind == LevelKind::Drag) drag_ = Ref<DRAG>(find_controller<DRAG>(rt));
}

bool LevelWatch::open(const ObjectRef& panel, const std::string& path) const {
    if (path.empty()) return false;
    GameObject* o = panel ? panel.get() : rt_.world().find(path);
    // Looks at the panel's own switch, not at whether its parents are active.
    return o && o->active_self();
}

bool LevelWatch::lost() const {
    if (Change_Extra_sprite_Over::Game_Over || open(lose_panel_, probe_.lose_panel_path)) return true;
    switch (probe_.kind) {
        case LevelKind::Rope: {
            auto* gm = GameManager::instance.get();
            // A pending timer counts as lost already, so the loss is known before its call has
            // run.
            return gm && (gm->Is_Game_over || rt_.timers().pending(gm->id(), "MakeGameOver"));
        }
        case LevelKind::Drag: {
            // Searches the world again only when the kept reference is empty.
            auto* drag = drag_ ? drag_.get() : find_controller<DRAG>(rt_);
            return drag && drag->Is_Game_over;
        }
        case LevelKind::Line: {
            auto* line = Line_Renderer::instance.get();
            // This kind has no flag read here, only the timer, besides the checks made above for
            // every kind.
            return line && rt_.timers().pending(line->id(), "Active_Game_Over");
        }
    }
    return false;
}

// For rope and drag levels this stays false until `is_cut_rop` is set, and also when there is no
// controller to ask.
bool LevelWatch::reel_started() const {
    switch (probe_.kind) {
        case LevelKind::Rope: {
            auto* gm = GameManager::instance.get();
            return gm && gm->is_cut_rop;
        }
        case LevelKind::Drag: {
            auto* drag = drag_ ? drag_.get() : find_controller<DRAG>(rt_);
            return drag && drag->is_cut_rop;
        }
        // Line levels have no such flag to wait for, so the answer is yes from the start.
        case LevelKind::Line: return true;
    }
    return true;
}

}  // namespace wrapline
