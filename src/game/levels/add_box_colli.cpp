#include "game/levels/add_box_colli.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/world.h"

namespace wrapline {

thread_local Ref<LineRenderer> Add_box_Colli::line;
thread_local ObjectRef Add_box_Colli::Curent_Pink;
thread_local float Add_box_Colli::angle = 0;
thread_local float Add_box_Colli::angle2 = 0;
thread_local std::vector<ObjectRef> Add_box_Colli::List_of_Pink_ball;
thread_local std::vector<ObjectRef> Add_box_Colli::List_of_Red_Line;
thread_local ObjectRef Add_box_Colli::New_Line_Collider;

void Add_box_Colli::reflect(TypeBuilder<Add_box_Colli>& t) {
    t.field("Start_Object", &Add_box_Colli::Start_Object)
        .field("Moveble_object", &Add_box_Colli::Moveble_object)
        .field("capsule", &Add_box_Colli::capsule, Access::Private)
        .field("LineWidth", &Add_box_Colli::LineWidth)
        .field("sphere", &Add_box_Colli::sphere)
        .field("red", &Add_box_Colli::red)
        .field("yellow", &Add_box_Colli::yellow)
        .field("Pink", &Add_box_Colli::Pink)
        .field("Spwan_Line", &Add_box_Colli::Spwan_Line)
        .field("REd_Spwan_Line", &Add_box_Colli::REd_Spwan_Line)
        .op("update_Collider", &Add_box_Colli::update_Collider)
        .static_field("line", &Add_box_Colli::line)
        .static_field("Curent_Pink", &Add_box_Colli::Curent_Pink)
        .static_field("angle", &Add_box_Colli::angle)
        .static_field("angle2", &Add_box_Colli::angle2)
        .static_field("List_of_Pink_ball", &Add_box_Colli::List_of_Pink_ball)
        .static_field("List_of_Red_Line", &Add_box_Colli::List_of_Red_Line)
        .static_field("New_Line_Collider", &Add_box_Colli::New_Line_Collider);
}

float Add_box_Colli::unsigned_angle(Vec3 a, Vec3 b) {
    const float la = a.length(), lb = b.length();
    if (la < 1e-12f || lb < 1e-12f) return 0;
    const float c = std::clamp(dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

// The lists live for the whole run. A level loaded again would find the
// balls and segments of its earlier load there, all of them gone: they are
// dropped here so the lists only ever name this level's objects, and the
// corner count and the segment list stay in step.
void Add_box_Colli::start() {
    auto gone = [](const ObjectRef& r) { return !r; };
    std::erase_if(List_of_Pink_ball, gone);
    std::erase_if(List_of_Red_Line, gone);
    line = Ref<LineRenderer>(object().get_component<LineRenderer>());
    auto& c = object().add_component<CapsuleCollider>();
    c.radius = LineWidth * 0.5f;
    c.center = {0, 0, 0};
    c.direction = 2;
    capsule = Ref<CapsuleCollider>(&c);
    // On the line's last stretch before the first physics step: left where the
    // object stands, the capsule would touch whatever lies there (a level
    // entered from another one steps before its first update).
    update_Collider();
}

void Add_box_Colli::update() {
    LineRenderer* lr = line.get();
    if (!lr || lr->point_count() < 2) return;
    const int n = lr->point_count();
    if (Start_Object) lr->set_position(0, Start_Object->position());
    if (Moveble_object) lr->set_position(n - 1, Moveble_object->position());
    update_Collider();
    if (List_of_Pink_ball.size() >= 2 && Curent_Pink) {
        GameObject* before = List_of_Pink_ball[List_of_Pink_ball.size() - 2].get();
        if (before && yellow) {
            const Vec3 at = Curent_Pink->position();
            Vec3 a = normalized(before->position() - at);
            Vec3 b = normalized(yellow->position() - at);
            angle2 = unsigned_angle(a, b);
            std::ostringstream text;
            text << angle2;
            debug_log(text.str());
        }
    }
}

void Add_box_Colli::update_Collider() {
    LineRenderer* lr = line.get();
    if (!lr || lr->point_count() < 2) return;
    const int n = lr->point_count();
    const Vec3 corner = lr->get_position(n - 2);
    const Vec3 end = lr->get_position(n - 1);
    object().set_position(corner + (end - corner) * 0.5f);
    object().look_at(corner);
    if (CapsuleCollider* c = capsule.get()) c->height = distance(end, corner);
}

void Add_box_Colli::on_trigger_enter(const TriggerContact& contact) {
    if (!contact.other || !contact.other->compare_tag("Pink_ball")) return;
    add_corner(*contact.other);
}

void Add_box_Colli::add_corner(GameObject& ball) {
    Curent_Pink = ObjectRef(&ball);
    List_of_Pink_ball.push_back(ObjectRef(&ball));
    LineRenderer* lr = line.get();
    if (!lr || lr->point_count() < 2) return;
    const int n = lr->point_count() + 1;
    const Vec3 at = ball.position();
    lr->set_point_count(n);
    lr->set_position(n - 2, at);
    // Without a template the corner still bends the line; there is just no
    // segment to cover it (and none for Remove_Segments to take).
    GameObject* source = REd_Spwan_Line.get();
    if (!source) return;
    GameObject& clone = object().world().clone(*source, at);
    New_Line_Collider = ObjectRef(&clone);
    List_of_Red_Line.push_back(ObjectRef(&clone));
    const float d = distance(at, lr->get_position(n - 3));
    Vec3 s = clone.local_scale();
    clone.set_local_scale({d, s.y, s.z});
    const Vec3 to_yellow = yellow ? yellow->position() - at : Vec3{};
    angle = unsigned_angle({1, 0, 0}, to_yellow);
    if (to_yellow.y < 0) angle = -angle;
    clone.set_local_euler_angles({0, 0, angle});
}

void Add_box_Colli::on_collision_enter(const Collision& contact) {
    if (!contact.other || !contact.other->compare_tag("Pink_ball")) return;
    debug_log("ON_COLLISION ENTER CALLED ");
    Curent_Pink = contact.other;
}

}  // namespace wrapline
