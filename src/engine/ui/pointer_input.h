#pragma once
// The pointer (one finger, or the mouse). The window front end and the
// scenario runner queue presses, moves and releases; the frame's pointer
// phase hands them out. A press goes to the frontmost UI element under the
// pointer, otherwise to the nearest object a ray from the main camera hits.
// Down, drag (one per move while pressed), up and end of drag then go to the
// object where the press began, to the components that implement the
// handler interfaces of pointer_handlers.h. A button clicks when the release
// is inside the button the press began on.

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_handler_scan.h"
#include "engine/ui/pointer_handlers.h"

namespace wrapline {

class Button;
class GameObject;
class World;

class PointerInput : public Subsystem {
public:
    // Finds the nearest object with a collider on the segment (world points).
    using Picker = std::function<GameObject*(Vec3 ray_from, Vec3 ray_to)>;
    // How far from the camera a picking ray reaches.
    static constexpr float kRayLength = 1000;

    explicit PointerInput(World& world) : world_(world) {}

    // Queued; handled in the next pointer phase, in order.
    void press(Vec2 screen);
    void move_to(Vec2 screen);
    void release();

    // The pointer in logical screen pixels, as of the events handled so far.
    Vec2 position() const { return position_; }
    bool is_pressed() const { return pressed_; }
    // The object the current press went to; null when none (or not pressed).
    GameObject* pressed_object() const;

    // The main camera's world point under the pointer at `depth` from it.
    std::optional<Vec3> world_point(float depth) const;
    // Where an object shows on the screen: a UI element's centre, or a world
    // object's position through the main camera.
    std::optional<Vec2> screen_point_of(const GameObject& object) const;

    // The physics integration sets this; without one, a stand-in picks the
    // nearest object with a pointer handler within half a unit of the ray.
    void set_picker(Picker picker) { picker_ = std::move(picker); }

    void pointer_phase(Context&) override;

private:
    struct Press { Vec2 at; };
    struct Move { Vec2 to; };
    struct Release {};
    using Event = std::variant<Press, Move, Release>;

    void handle_press(Vec2 at);
    void handle_move(Vec2 to);
    void handle_release();
    GameObject* pick_world(Vec2 at) const;
    template <class H>
    PointerHandlerScan<H>& scan_for();
    template <class H>
    void deliver(void (H::*hook)(const PointerEvent&), const PointerEvent& event);

    World& world_;
    Picker picker_;
    std::vector<Event> queue_;
    std::vector<Event> handling_;
    Vec2 position_;
    bool pressed_ = false;
    ObjectId press_object_;
    ComponentId press_button_;
    PointerHandlerScan<PointerDownHandler> down_handlers_;
    PointerHandlerScan<DragHandler> drag_handlers_;
    PointerHandlerScan<PointerUpHandler> up_handlers_;
    PointerHandlerScan<EndDragHandler> end_drag_handlers_;
};

// Whether an active, enabled component of the object implements a pointer handler.
bool has_pointer_handler(const GameObject& object);

// The stand-in picker: the active object with a pointer handler (not under a
// canvas) whose position lies within `radius` (times its scale) of the
// segment, nearest to `from`.
GameObject* pick_nearest_handler(const World& world, Vec3 from, Vec3 to, float radius = 0.5f);

}  // namespace wrapline
