/*
 * Turns queued presses, moves and releases into handler calls and button clicks. The public calls
 * only append to a queue; the pointer phase takes that queue and runs its events in order,
 * updating the position and the press state as it goes. A press settles its target object and
 * button once and keeps them as ids. Later events look the ids up again and skip what is no longer
 * found. Picking tries the UI first and casts into the world only when no element is hit.
 */
#include "engine/ui/pointer_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <type_traits>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_element.h"

namespace wrapline {

namespace {

bool implements_handler(const Component& c) {
    return dynamic_cast<const PointerDownHandler*>(&c) || dynamic_cast<const DragHandler*>(&c) ||
           dynamic_cast<const PointerUpHandler*>(&c) || dynamic_cast<const EndDragHandler*>(&c);
}

// A press on a label or icon belongs to the nearest ancestor that handles it.
GameObject* handler_object(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (has_pointer_handler(*o)) return o;
    return hit;
}

// A disabled button is passed over, so an enabled one further up can still take the press.
Button* button_at_or_above(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        for (Button* b : o->get_components<Button>())
            if (b->enabled()) return b;
    return nullptr;
}

UiElement* frontmost_ui_at(const World& world, Vec2 at) {
    std::vector<UiElement*> elements = ui_elements_in_draw_order(world);
    // The draw order ends with the frontmost element, so the walk runs backwards and the first
    // match wins.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if ((*it)->pointer_target && (*it)->contains(at)) return *it;
    return nullptr;
}

}  // namespace

bool has_pointer_handler(const GameObject& object) {
    for (auto& c : object.components())
        if (c->is_active_and_enabled() && !c->is_destroy_pending() && implements_handler(*c)) return true;
    return false;
}

GameObject* pick_nearest_handler(const World& world, Vec3 from, Vec3 to, float radius) {
    const Vec3 dir = to - from;
    const float length2 = dot(dir, dir);
    // A segment without length has no direction, and the division by `length2` below would be by
    // zero.
    if (length2 <= 0) return nullptr;
    GameObject* best = nullptr;
    float best_t = std::numeric_limits<float>::max();
    for (GameObject* o : world.all_objects()) {
        // Objects under a canvas hold screen pixels as their position, which cannot be compared
        // with a ray in world units.
        if (!o->active_in_hierarchy() || !has_pointer_handler(*o) || under_canvas(*o)) continue;
        const Vec3 p = o->position();
        // The fraction of the segment at the point closest to the object: on a ray from z 0 to z
        // 1000, an object at z 250 gives 0.25. Below 0 it lies behind the start, above 1 past the
        // end.
        const float t = dot(p - from, dir) / length2;
        if (t < 0 || t > 1) continue;
        const Vec3 s = o->lossy_scale();
        // The larger of the x and y scales counts, and z is ignored: radius 0.5 at scale (2, 1)
        // reaches 1 unit.
        const float reach = radius * std::max(std::fabs(s.x), std::fabs(s.y));
        if (distance(from + dir * t, p) > reach) continue;
        if (t < best_t) {
            best_t = t;
            best = o;
        }
    }
    return best;
}

void PointerInput::press(Vec2 screen) { queue_.push_back(Press{screen}); }
void PointerInput::move_to(Vec2 screen) { queue_.push_back(Move{screen}); }
void PointerInput::release() { queue_.push_back(Release{}); }

GameObject* PointerInput::pressed_object() const {
    if (!pressed_) return nullptr;
    return world_.object(press_object_);
}

std::optional<Vec3> PointerInput::world_point(float depth) const {
    Camera* camera = main_camera(world_);
    if (!camera) return std::nullopt;
    return camera->screen_to_world({position_.x, position_.y, depth});
}

std::optional<Vec2> PointerInput::screen_point_of(const GameObject& object) const {
    for (auto& c : object.components())
        if (dynamic_cast<const UiElement*>(c.get()) && under_canvas(object)) return object.position().xy();
    Camera* camera = main_camera(world_);
    if (!camera) return std::nullopt;
    return camera->world_to_screen(object.position()).xy();
}

void PointerInput::pointer_phase(Context&) {
    // Events queued by the handlers themselves wait for the next frame.
    // The two lists trade places, so no frame allocates one.
    handling_.clear();
    // The list must be empty before the swap, or the last frame's events would return to the queue
    // and run again.
    handling_.swap(queue_);
    for (const Event& e : handling_) {
        if (auto* p = std::get_if<Press>(&e)) handle_press(p->at);
        else if (auto* m = std::get_if<Move>(&e)) handle_move(m->to);
        else handle_release();
    }
}

GameObject* PointerInput::pick_world(Vec2 at) const {
    Camera* camera = main_camera(world_);
    if (!camera) return nullptr;
    Vec3 from = camera->screen_to_world({at.x, at.y, 0});
    Vec3 to = camera->screen_to_world({at.x, at.y, kRayLength});
    return picker_ ? picker_(from, to) : pick_nearest_handler(world_, from, to);
}

void PointerInput::handle_press(Vec2 at) {
    if (pressed_) handle_release();  // one pointer: a new press ends the old one
    const Vec2 delta = at - position_;
    position_ = at;
    pressed_ = true;
    // Cleared before picking, so a press that hits nothing still counts as pressed but has no
    // target, and its moves and release reach no handler.
    press_object_ = {};
    press_button_ = {};
    GameObject* hit = nullptr;
    if (UiElement* element = frontmost_ui_at(world_, at)) {
        hit = &element->object();
        if (Button* b = button_at_or_above(hit)) press_button_ = b->id();
    } else {
        hit = pick_world(at);
    }
    if (!hit) return;
    // With no handler on the way up this is the hit object itself, so `pressed_object` still
    // reports it.
    press_object_ = handler_object(hit)->id();
    deliver(&PointerDownHandler::on_pointer_down, {at, delta});
}

void PointerInput::handle_move(Vec2 to) {
    const Vec2 delta = to - position_;
    position_ = to;
    if (pressed_) deliver(&DragHandler::on_drag, {to, delta});
}

void PointerInput::handle_release() {
    if (!pressed_) return;
    const PointerEvent event{position_, {}};
    deliver(&PointerUpHandler::on_pointer_up, event);
    // Sent after every press that has a target, even if the pointer never moved.
    deliver(&EndDragHandler::on_end_drag, event);
    // The handlers above still see the press as held. It is cleared before the click, so whatever
    // the click calls sees it as over.
    pressed_ = false;
    Component* c = world_.component(press_button_);
    press_object_ = {};
    press_button_ = {};
    // Only the final position counts, so dragging off the button and back still clicks. A null
    // component from the lookup casts to null and clicks nothing.
    if (auto* button = dynamic_cast<Button*>(c); button && button->contains(position_)) button->click();
}

template <class H>
PointerHandlerScan<H>& PointerInput::scan_for() {
    if constexpr (std::is_same_v<H, PointerDownHandler>) return down_handlers_;
    else if constexpr (std::is_same_v<H, DragHandler>) return drag_handlers_;
    else if constexpr (std::is_same_v<H, PointerUpHandler>) return up_handlers_;
    else return end_drag_handlers_;
}

template <class H>
void PointerInput::deliver(void (H::*hook)(const PointerEvent&), const PointerEvent& event) {
    GameObject* target = world_.object(press_object_);
    if (!target) return;
    // A handler may add or remove components; walk the handlers found before.
    using Handler = typename PointerHandlerScan<H>::Handler;
    const std::vector<Handler>& found = scan_for<H>().of(*target);
    // The scan's list is copied because it belongs to the cache. Up to eight handlers fit here
    // without an allocation; a ninth moves them all to the vector.
    std::array<Handler, 8> few;
    std::vector<Handler> many;
    std::span<const Handler> handlers;
    if (found.size() <= few.size()) {
        std::copy(found.begin(), found.end(), few.begin());
        handlers = {few.data(), found.size()};
    } else {
        many = found;
        handlers = many;
    }
    for (const Handler& h : handlers) {
        // Looked up before each call, since an earlier handler may have removed or disabled this
        // component, and the stored pointer holds only while the id is found.
        Component* c = world_.component(h.id);
        if (!c || !c->is_active_and_enabled()) continue;
        (h.handler->*hook)(event);
    }
}

}  // namespace wrapline
