#pragma once
// Pointer event handlers a component may implement. Events go to the object
// where the press began, and only to components that implement the handler.

#include "engine/core/math.h"

namespace wrapline {

struct PointerEvent {
    Vec2 screen_position;  // logical screen pixels, origin bottom left
    Vec2 delta;            // movement since the last event
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void on_pointer_down(const PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void on_drag(const PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void on_pointer_up(const PointerEvent& event) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void on_end_drag(const PointerEvent& event) = 0;
};

}  // namespace wrapline
