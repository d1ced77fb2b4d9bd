/*
 * Moves the object by a fixed step along x in each update and uses the position taken in `start`
 * as the place to return to.
 */
#include "game/levels/ball_animation.h"

namespace wrapline {

void Ball_animation::reflect(TypeBuilder<Ball_animation>& t) {
    t.field("forward", &Ball_animation::forward)
        .field("backward", &Ball_animation::backward)
        .field("StartPosition", &Ball_animation::StartPosition, Access::Private);
}

void Ball_animation::start() { StartPosition = object().position(); }

// The step is per frame, so the speed follows the frame rate.
void Ball_animation::update() {
    if (forward) {
        Vec3 p = object().position();
        p.x += 0.009f;
        object().set_position(p);
        if (p.x >= 6) object().set_position(StartPosition);
    }
    // The position is read afresh, so with both flags set this step takes back the forward one.
    if (backward) {
        Vec3 p = object().position();
        p.x -= 0.009f;
        object().set_position(p);
        if (p.x <= -6) object().set_position(StartPosition);
    }
}

}  // namespace wrapline
