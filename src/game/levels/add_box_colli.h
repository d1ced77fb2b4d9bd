#pragma once
// A drawn line in a 3D level, from a start object to a moving object. Meeting
// a "Pink_ball" peg gives the line a corner at the peg and clones a segment
// object over the finished stretch; the last stretch carries a capsule that
// follows it every frame. The line and its lists are class-wide so that
// `Remove_Segments` can take the latest corner off again.

#include <vector>

#include "engine/core/type_registry.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/line_renderer.h"

namespace wrapline {

class Add_box_Colli : public Component {
public:
    static constexpr const char* kTypeName = "Add_box_Colli";

    ObjectRef Start_Object;
    ObjectRef Moveble_object;
    static thread_local Ref<LineRenderer> line;
    Ref<CapsuleCollider> capsule;
    float LineWidth = 0.1f;
    ObjectRef sphere;
    ObjectRef red;
    ObjectRef yellow;
    ObjectRef Pink;
    static thread_local ObjectRef Curent_Pink;
    ObjectRef Spwan_Line;
    ObjectRef REd_Spwan_Line;
    static thread_local float angle;
    static thread_local float angle2;
    static thread_local std::vector<ObjectRef> List_of_Pink_ball;
    static thread_local std::vector<ObjectRef> List_of_Red_Line;
    static thread_local ObjectRef New_Line_Collider;

    static void reflect(TypeBuilder<Add_box_Colli>& t);

    void start() override;
    void update() override;
    void on_trigger_enter(const TriggerContact& contact) override;
    void on_collision_enter(const Collision& contact) override;

    // Fits the last stretch's capsule: centred on it, its z axis along it.
    void update_Collider();

    // Unsigned angle between two directions in degrees; 0 when either is zero.
    static float unsigned_angle(Vec3 a, Vec3 b);

private:
    void add_corner(GameObject& ball);
};

}  // namespace wrapline
