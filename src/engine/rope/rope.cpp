#include "engine/rope/rope.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/physics/physics_system.h"
#include "engine/render/mesh_renderer.h"

namespace wrapline {

void Rope::reflect(TypeBuilder<Rope>& t) {
    t.field("front", &Rope::front).field("back", &Rope::back).field("width", &Rope::width);
    t.op("cut", &Rope::cut).op("anchor", &Rope::anchor).op("release", &Rope::release);
}

void Rope::awake() {
    if (!object().get_component<MeshRenderer>()) object().add_component<MeshRenderer>();
    path_ = RopePath(width * 0.5f);
    if (front && back) {
        mirror(path_.reset(front->position().xy(), back->position().xy()));
        placed_ = true;
    }
    lay_out_pieces();
}

// Wrapping follows the back end every physics step, before the tick, so the
// pieces' colliders are where the rope is; the hand also moves in the pointer
// phase after the steps, so the frame's end follows it once more for drawing.
void Rope::fixed_update() {
    follow();
    keep_pieces_apart();
}

void Rope::late_update() { follow(); }

Vec2 Rope::front_point() const {
    if (front_cut_ || !front) return path_.front();
    return front->position().xy();
}

void Rope::follow() {
    if (!front || !back) return;
    Vec2 target = back->position().xy();
    if (!placed_) {
        mirror(path_.reset(front_point(), target));
        placed_ = true;
    } else {
        Vec2 old_back = path_.back();
        RopeChange change = path_.update(front_point(), target, nearby_obstacles(old_back, target));
        if (!change.error.empty()) context().log().error("Rope on " + object().path() + ": " + change.error);
        mirror(change);
    }
    // An anchored rope holds its back end back.
    if (path_.anchored() && distance(path_.back(), target) > 1e-5f) {
        Vec3 p = back->position();
        back->set_position({path_.back().x, path_.back().y, p.z});
    }
    lay_out_pieces();
}

void Rope::cut(float length) {
    if (!placed_) return;
    const bool was_anchored = path_.anchored();
    RopeChange change = path_.cut(length);
    if (!change.error.empty()) context().log().error("Rope on " + object().path() + ": " + change.error);
    if (!was_anchored && change.error.empty()) front_cut_ = true;
    mirror(change);
    if (was_anchored && back) {
        Vec3 p = back->position();
        back->set_position({path_.back().x, path_.back().y, p.z});
    }
    lay_out_pieces();
}

void Rope::set_anchor_front(bool anchored) {
    if (anchored)
        path_.anchor();
    else
        path_.release();
}

void Rope::anchor() { set_anchor_front(true); }

void Rope::release() { set_anchor_front(false); }

std::vector<Vec2> Rope::points() const {
    std::vector<Vec2> out;
    out.push_back(path_.front());
    for (auto& w : path_.wraps()) out.push_back(w.position);
    out.push_back(path_.back());
    return out;
}

void Rope::mirror(const RopeChange& change) {
    World& world = object().world();
    for (PieceEvent e : change.events) {
        if (e == PieceEvent::Added) {
            world.create_object("Piece", &object());
        } else if (object().child_count() > 1) {
            world.destroy(*object().child(object().child_count() - 1));
        }
    }
}

void Rope::lay_out_pieces() {
    World& world = object().world();
    const size_t want = path_.piece_count();
    while (size_t(object().child_count()) < want) world.create_object("Piece", &object());
    while (size_t(object().child_count()) > want) world.destroy(*object().child(object().child_count() - 1));
    // The pieces' local transforms are taken under the rope object's.
    const GameObject& self = object();
    if (!(laid_under_position_ == self.local_position()) || !(laid_under_rotation_ == self.local_rotation()) ||
        !(laid_under_scale_ == self.local_scale())) {
        laid_.clear();
        laid_under_position_ = self.local_position();
        laid_under_rotation_ = self.local_rotation();
        laid_under_scale_ = self.local_scale();
    }
    laid_.resize(want);
    // Laying pieces out moves no object of the hierarchy above them.
    const bool at_top = !self.parent();
    for (size_t i = 0; i < want; ++i) {
        GameObject* piece = object().child(int(i));
        const RopeStretch stretch = path_.stretch(i);
        if (at_top && laid_as_before(i, *piece, stretch)) continue;
        PieceTransform t = piece_transform(stretch);
        piece->set_position({t.midpoint.x, t.midpoint.y, 0});
        piece->set_rotation(Quat::axis_angle({0, 0, 1}, t.angle * kRad2Deg));
        Vec3 s = piece->local_scale();
        piece->set_local_scale({std::max(t.half_length, 1e-4f), s.y, s.z});
        laid_[i] = {piece->id(), stretch, piece->local_position(), piece->local_scale(), piece->local_rotation()};
    }
}

// Laying the piece out again would write what it holds: the same stretch, the
// same piece untouched since. The caller asks only for a rope object at the
// top of the scene (a parent's transform would enter the piece's).
bool Rope::laid_as_before(size_t i, const GameObject& piece, const RopeStretch& stretch) const {
    const LaidPiece& laid = laid_[i];
    return laid.id == piece.id() && laid.stretch.start == stretch.start &&
           laid.stretch.end == stretch.end && laid.local_position == piece.local_position() &&
           laid.local_rotation == piece.local_rotation() && laid.local_scale == piece.local_scale();
}

// The pieces lie end to end, and wound round an obstacle on top of one
// another; the hand always touches the last one. None of that is a contact:
// the pieces share a pair group, and both ends are kept clear of it, before
// each physics step (a piece may have been given a body since the last).
void Rope::keep_pieces_apart() {
    PhysicsSystem* physics = context().subsystem<PhysicsSystem>();
    if (!physics) return;
    const uint64_t group = PhysicsSystem::user_of(object());
    physics->set_pair_group(object(), group);
    for (int i = 0; i < object().child_count(); ++i)
        if (GameObject* piece = object().child(i)) physics->set_pair_group(*piece, group);
    if (front) physics->set_pair_group(*front, 0, group);
    if (back) physics->set_pair_group(*back, 0, group);
}

std::span<const RopeObstacle> Rope::nearby_obstacles(Vec2 old_back, Vec2 new_back) {
    PhysicsSystem* physics = context().subsystem<PhysicsSystem>();
    if (!physics) return {};

    // The region the back end's sweep and the unwrap check can reach.
    Vec2 lo = old_back, hi = old_back;
    auto take = [&](Vec2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    };
    take(new_back);
    take(path_.front());
    auto wraps = path_.wraps();
    for (size_t i = wraps.size() >= 2 ? wraps.size() - 2 : 0; i < wraps.size(); ++i) take(wraps[i].position);
    const float margin = width + 0.5f;
    lo = lo - Vec2{margin, margin};
    hi = hi + Vec2{margin, margin};

    // The rope's own pieces (whatever gave them bodies) and its two ends never
    // hold it; nor does a body whose object is gone or switched off, which the
    // next physics step drops. A piece taken off in the frame's end keeps its
    // body until then, lying right where the rope was.
    struct Ignored {
        const World& world;
        const GameObject* self;
        const GameObject* ends[2];
        bool operator()(uint64_t user) const {
            const GameObject* o = world.object(PhysicsSystem::object_of(user));
            if (!o || !o->active_in_hierarchy() || o == ends[0] || o == ends[1]) return true;
            for (const GameObject* p = o; p; p = p->parent())
                if (p == self) return true;
            return false;
        }
    } ignored{object().world(), &object(), {front.get(), back.get()}};
    QueryFilter filter;
    // One reference, so the filter needs no room of its own.
    filter.ignore = [&ignored](BodyId, uint64_t user) { return ignored(user); };
    // The pieces' pair group (keep_pieces_apart) holds only the rope's own
    // bodies: skipped before the scene is asked about each.
    filter.ignore_group = PhysicsSystem::user_of(object());

    std::vector<WorldShape>& shapes = obstacles_.shapes();
    physics->world().query_shapes_near(lo, hi, filter, shapes);
    return obstacles_.update(shapes);
}

}  // namespace wrapline
