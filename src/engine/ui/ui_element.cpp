/*
 * Turns the object's centre and a stored size into corner-based rectangles, and back again.
 */
#include "engine/ui/ui_element.h"

#include <cmath>


namespace wrapline {

UiElement::~UiElement() = default;

Rect UiElement::rect() const {
    Vec3 centre = object().position();
    return {centre.x - size_.x / 2, centre.y - size_.y / 2, size_.x, size_.y};
}

void UiElement::set_rect(Rect r) {
    size_ = {r.w, r.h};
    object().set_position({r.x + r.w / 2, r.y + r.h / 2, object().position().z});
}

Rect UiElement::drawn_rect() const {
    Vec3 centre = object().position();
    Vec3 s = object().lossy_scale();
    // The absolute value keeps a mirrored element's extent positive: 40 wide at scale -2 gives 80.
    float w = size_.x * std::fabs(s.x), h = size_.y * std::fabs(s.y);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}


}  // namespace wrapline
