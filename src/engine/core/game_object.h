#pragma once
// A scene object: name, tag, active flag, place in the hierarchy, transform,
// and the components it carries.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace wrapline {

class Component;
class World;
struct TypeInfo;

class GameObject {
public:
    GameObject(World& world, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId id() const { return id_; }
    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(const std::string& tag) const { return tag_ == tag; }

    // Own flag, and whether it and every ancestor is active.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);
    bool is_destroy_pending() const { return destroy_pending_; }

    // Hierarchy. Children keep their order; new ones are appended last.
    GameObject* parent() const;
    void set_parent(GameObject* parent, bool keep_world_position = true);
    int child_count() const { return int(children_.size()); }
    GameObject* child(int index) const;
    const std::vector<ObjectId>& children() const { return children_; }
    void set_as_last_sibling();
    // Slash-separated names from the scene root ("Canvas/WinPanel").
    std::string path() const;
    GameObject* find_child(const std::string& name) const;

    // Transform: local values relative to the parent, world values derived.
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) { local_position_ = p; }
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat q) { local_rotation_ = q; }
    Vec3 local_euler_angles() const { return local_rotation_.to_euler(); }
    void set_local_euler_angles(Vec3 degrees) { local_rotation_ = Quat::euler(degrees); }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) { local_scale_ = s; }
    Vec3 position() const;
    void set_position(Vec3 world);
    Quat rotation() const;
    void set_rotation(Quat world);
    Vec3 lossy_scale() const;
    // World point of a local point, and back.
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    // Turn so the z axis points at a world point.
    void look_at(Vec3 world_point);
    // Turn about the own z axis.
    void rotate_z(float degrees);

    // Every component it still holds, in the order they were added, destroyed
    // ones included until the end-of-frame removal (check is_destroy_pending()).
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Look-ups by type: a destroyed component reads as absent.
    Component* get_component(const TypeInfo& type) const;
    template <class T>
    T* get_component() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !pending(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !pending(*c)) out.push_back(t);
        return out;
    }
    template <class T>
    T& add_component();

    // Templates for clones are parked: they never count as active.
    bool parked() const { return parked_; }
    bool keep_alive() const { return keep_alive_; }

private:
    friend class World;
    static bool pending(const Component& c);
    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool destroy_pending_ = false;
    bool parked_ = false;
    bool keep_alive_ = false;
    // active_in_hierarchy's answer while the world's hierarchy is at
    // `active_seen_`, so a deep object does not walk its ancestors each time.
    mutable bool active_remembered_ = false;
    mutable uint64_t active_seen_ = 0;
    ObjectId parent_;
    std::vector<ObjectId> children_;
    Vec3 local_position_;
    Quat local_rotation_;
    Vec3 local_scale_{1, 1, 1};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace wrapline
