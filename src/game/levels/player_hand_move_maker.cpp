/*
 * Pointer events move and turn moveBleHand, while this component's own object only has its z held
 * at 0. A press stores the grab offset, each drag adds it to the pointer's world point, and
 * late_update samples the hand's position about twice a second for the turn. Press and release
 * also set Mouse_is_up, which GameManager needs before it reels the rope in.
 */
#include "game/levels/player_hand_move_maker.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/ui/pointer_input.h"
#include "game/levels/game_manager.h"

namespace wrapline {

void PlayerHandMoveMaker::reflect(TypeBuilder<PlayerHandMoveMaker>& t) {
    t.field("moveBleHand", &PlayerHandMoveMaker::moveBleHand)
        .field("offset", &PlayerHandMoveMaker::offset, Access::Private)
        .field("oldpos", &PlayerHandMoveMaker::oldpos, Access::Private)
        .field("direction", &PlayerHandMoveMaker::direction, Access::Private)
        .field("oldTime", &PlayerHandMoveMaker::oldTime, Access::Private);
}

// The pointer's world point at the hand's depth from the main camera.
Vec3 PlayerHandMoveMaker::GetMousePos() const {
    PointerInput* pointer = runtime().subsystem<PointerInput>();
    Camera* camera = main_camera(object().world());
    // With no pointer or camera the hand's own position is returned, so a press then stores a zero
    // offset.
    if (!pointer || !camera || !moveBleHand) return moveBleHand ? moveBleHand->position() : Vec3{};
    Vec2 screen = pointer->position();
    float depth = camera->world_to_screen(moveBleHand->position()).z;
    return camera->screen_to_world({screen.x, screen.y, depth});
}

// A level without a controller has no one to tell; the press still moves the hand.
void PlayerHandMoveMaker::on_pointer_down(const PointerEvent&) {
    if (moveBleHand) offset = moveBleHand->position() - GetMousePos();
    if (GameManager* gm = GameManager::instance.get()) gm->Mouse_is_up = false;
}

void PlayerHandMoveMaker::on_drag(const PointerEvent&) {
    if (!moveBleHand) return;
    // Taken before this event moves the hand, and pointing back to the sampled position: from (0,
    // 0) to (1, 0) it is (-1, 0), an angle of 180 degrees.
    direction = oldpos - moveBleHand->position();
    float angle = std::atan2(direction.y, direction.x) * 57.29578f;
    Quat target = Quat::euler({0, 0, angle});
    // Each drag event covers only a twentieth of the way to the target rotation, which smooths out
    // sudden changes of direction.
    moveBleHand->set_rotation(nlerp(moveBleHand->rotation(), target, 0.05f));
    moveBleHand->set_position(GetMousePos() + offset);
    flatten_own_z();
}

void PlayerHandMoveMaker::on_pointer_up(const PointerEvent&) {
    if (GameManager* gm = GameManager::instance.get()) gm->Mouse_is_up = true;
}

void PlayerHandMoveMaker::on_end_drag(const PointerEvent&) { flatten_own_z(); }

void PlayerHandMoveMaker::late_update() {
    const float now = float(runtime().time().time);
    if (now - oldTime > 0.5f && moveBleHand) {
        oldpos = moveBleHand->position();
        oldTime = now;
    }
}

void PlayerHandMoveMaker::flatten_own_z() {
    Vec3 p = object().position();
    object().set_position({p.x, p.y, 0});
}

}  // namespace wrapline
