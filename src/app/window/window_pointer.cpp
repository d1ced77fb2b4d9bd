/*
 * Folds mouse and finger events into one press, move and release sequence for the session, with
 * `holder_` naming the pointer whose press is under way. Positions go through a letterbox fitted
 * anew to the window's current size, so a resize needs no handling here.
 */
#include "app/window/window_pointer.h"

#include "platform/simulated_ads/ad_layout.h"

namespace wrapline {

void WindowPointer::handle(const WindowEvent& e) {
    switch (e.kind) {
        case WindowEvent::Kind::PointerDown: press(e.x, e.y, e.pointer); break;
        case WindowEvent::Kind::PointerMove:
            // A hovering mouse holds nothing, so its moves are dropped.
            if (holder_ == e.pointer && !ad_covers()) session_.move_to(logical(e.x, e.y));
            break;
        case WindowEvent::Kind::PointerUp: release(e.pointer); break;
        default: break;
    }
}

Letterbox WindowPointer::box() const {
    const WindowSize size = window_.size();
    return Letterbox::fit(float(size.width), float(size.height));
}

void WindowPointer::press(float x, float y, int64_t who) {
    if (!box().on_screen({x, y})) return;  // a press on a bar does nothing
    if (ad_covers()) {
        const Vec2 at = logical(x, y);
        if (close_button_rect().contains(at.x, at.y) && ads_->closable(time_.time)) session_.close_ad();
        return;
    }
    // A second finger is ignored, and does not take over when the first lifts: it has to press
    // again.
    if (holder_ != kNone) return;
    holder_ = who;
    session_.press(logical(x, y));
}

void WindowPointer::release(int64_t who) {
    if (holder_ != who) return;
    holder_ = kNone;
    session_.release();
}

}  // namespace wrapline
