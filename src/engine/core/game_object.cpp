/*
 * Keeps an object's links, active state and local transform, and derives world values from them on
 * demand. Links are ids resolved through the world, so each walk up or down the tree goes through
 * it. World position, rotation and scale are not stored: each call recurses through the parents,
 * and the setters turn a world value back into a local one. The active answer is remembered per
 * hierarchy version, so a change to the active flag or the parent must report hierarchy_changed()
 * before that answer is asked for again.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace wrapline {

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

// Defined here because destroying the owned components needs Component to be a complete type,
// which the header only declares.
GameObject::~GameObject() = default;

bool GameObject::active_in_hierarchy() const {
    const uint64_t version = world_->hierarchy_version();
    if (active_seen_ == version) return active_remembered_;
    bool active = true;
    // Stops at the first object that is switched off or parked; one such ancestor decides the
    // answer.
    for (const GameObject* o = this; o && active; o = o->parent()) active = o->active_self_ && !o->parked_;
    active_remembered_ = active;
    active_seen_ = version;
    return active;
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    // Must come before the test below, which would otherwise return the answer remembered from
    // before the change. An object switched on under an inactive ancestor is not reported as
    // activated here.
    world_->hierarchy_changed();
    if (active && active_in_hierarchy()) world_->on_activated(*this);
}

// Hierarchy links hold within a destroyed tree until it is freed: a destroyed
// object's children are destroyed too, and its destroyed hooks still see the tree.
GameObject* GameObject::parent() const {
    return parent_.is_null() ? nullptr : world_->object_even_if_destroyed(parent_);
}

void GameObject::set_parent(GameObject* parent, bool keep_world_position) {
    // The world pose is read while the old parent still applies. With keep_world_position, an
    // object at x = 12 put under an unrotated, unscaled parent at x = 10 gets local x = 2; without
    // it the local values stay and the object moves. Scale is not compensated. The new parent must
    // not lie below this object, since walks up the tree end only at a null parent.
    Vec3 world_pos = position();
    Quat world_rot = rotation();
    if (GameObject* old = this->parent()) {
        auto& siblings = old->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), id_), siblings.end());
    }
    parent_ = parent ? parent->id_ : ObjectId{};
    world_->hierarchy_changed();
    if (parent) parent->children_.push_back(id_);
    if (keep_world_position) {
        set_position(world_pos);
        set_rotation(world_rot);
    }
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return world_->object_even_if_destroyed(children_[index]);
}

void GameObject::set_as_last_sibling() {
    GameObject* p = parent();
    if (!p) return;
    auto& siblings = p->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), id_), siblings.end());
    siblings.push_back(id_);
}

std::string GameObject::path() const {
    std::string out = name_;
    for (const GameObject* o = parent(); o; o = o->parent()) out = o->name_ + "/" + out;
    return out;
}

GameObject* GameObject::find_child(const std::string& name) const {
    // Direct children only, in sibling order; the first match wins, even one already destroyed but
    // not yet freed.
    for (ObjectId id : children_)
        if (GameObject* c = world_->object_even_if_destroyed(id); c && c->name_ == name) return c;
    return nullptr;
}

Vec3 GameObject::position() const {
    const GameObject* p = parent();
    return p ? p->transform_point(local_position_) : local_position_;
}

void GameObject::set_position(Vec3 world) {
    const GameObject* p = parent();
    local_position_ = p ? p->inverse_transform_point(world) : world;
}

Quat GameObject::rotation() const {
    const GameObject* p = parent();
    return p ? p->rotation() * local_rotation_ : local_rotation_;
}

void GameObject::set_rotation(Quat world) {
    const GameObject* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left; swapping the
    // factors gives another rotation.
    local_rotation_ = p ? p->rotation().inverse() * world : world;
}

Vec3 GameObject::lossy_scale() const {
    const GameObject* p = parent();
    return p ? scale(p->lossy_scale(), local_scale_) : local_scale_;
}

Vec3 GameObject::transform_point(Vec3 local) const {
    // Scale, then rotate, then move gives a point in the parent's space, which the parent maps
    // onward. Unrotated, local x = 1 with scale 2 and position 5 gives 7.
    Vec3 p = local_rotation_.rotate(scale(local, local_scale_)) + local_position_;
    const GameObject* parent_object = parent();
    return parent_object ? parent_object->transform_point(p) : p;
}

Vec3 GameObject::inverse_transform_point(Vec3 world) const {
    const GameObject* parent_object = parent();
    // Undoes transform_point in reverse, ancestors first: 7 less position 5 is 2, divided by scale
    // 2 is 1. An axis with zero scale yields 0 instead of a division by zero.
    Vec3 p = parent_object ? parent_object->inverse_transform_point(world) : world;
    Vec3 r = local_rotation_.inverse().rotate(p - local_position_);
    auto safe_div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safe_div(r.x, local_scale_.x), safe_div(r.y, local_scale_.y), safe_div(r.z, local_scale_.z)};
}

void GameObject::look_at(Vec3 world_point) {
    Vec3 forward = world_point - position();
    // A point almost on the object gives no usable direction, so the rotation stays as it is.
    if (forward.length() < 1e-6f) return;
    set_rotation(Quat::look_rotation(forward));
}

void GameObject::rotate_z(float degrees) { local_rotation_ = local_rotation_ * Quat::axis_angle({0, 0, 1}, degrees); }

bool GameObject::pending(const Component& c) { return c.is_destroy_pending(); }

Component* GameObject::get_component(const TypeInfo& type) const {
    for (auto& c : components_)
        if (!c->is_destroy_pending() && c->type().is_a(type.name)) return c.get();
    return nullptr;
}

}  // namespace wrapline
