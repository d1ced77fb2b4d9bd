#pragma once
// The shared base of UI elements. An element lives under a Canvas and covers
// a rectangle of the logical screen. Its object's world position is the
// rectangle's centre in screen pixels, so moving the transform moves the
// rectangle: the element keeps only the size.

#include "engine/core/type_registry.h"

namespace wrapline {

class UiElement : public Component {
public:
    static constexpr const char* kTypeName = "UiElement";
    ~UiElement() override = 0;  // only the concrete elements are made

    // Whether the element takes presses (and so hides what is under it).
    bool pointer_target = true;

    // The layout rectangle: bottom-left corner and size, at the object's place.
    Rect rect() const;
    // Keeps the size and moves the object to the rectangle's centre.
    void set_rect(Rect r);
    // The rectangle as drawn: the size scaled by the object's scale.
    Rect drawn_rect() const;
    bool contains(Vec2 screen) const { return drawn_rect().contains(screen.x, screen.y); }

    // Every element's fields start with "rect" (registered as the base of
    // each element type) and end with "pointer_target".
    static void reflect(TypeBuilder<UiElement>& t) {
        t.property<Rect>("rect", [](const UiElement& e) { return e.rect(); }, [](UiElement& e, Rect r) { e.set_rect(r); });
    }
    template <class T>
    static void reflect_last(TypeBuilder<T>& t) {
        t.template property<bool>(
            "pointer_target", [](const T& e) { return e.pointer_target; }, [](T& e, bool v) { e.pointer_target = v; });
    }

private:
    Vec2 size_;
};

}  // namespace wrapline
