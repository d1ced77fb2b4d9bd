/*
 * Swims a fish up and down between two masks by a fixed step per frame. `start` sends it upwards
 * and draws whether its steps run at once or through a delayed call; both ways end in `swim`,
 * which reads the direction flags that the mask contacts flip. Contact with the water drop also
 * changes the fish's tag, and with it how other props treat the fish.
 */
#include "game/levels/fish_animation.h"

#include "engine/runtime.h"

namespace wrapline {

void FIsh_Animation::reflect(TypeBuilder<FIsh_Animation>& t) {
    t.field("Fish", &FIsh_Animation::Fish)
        .field("Water_Drop", &FIsh_Animation::Water_Drop)
        .field("Go_Upper", &FIsh_Animation::Go_Upper, Access::Private)
        .field("Go_Down", &FIsh_Animation::Go_Down, Access::Private)
        .field("is_eneble_water", &FIsh_Animation::is_eneble_water, Access::Private)
        .field("Go_fish", &FIsh_Animation::Go_fish, Access::Private)
        .field("Obje_For", &FIsh_Animation::Obje_For)
        .op("LateUpdateCall", &FIsh_Animation::LateUpdateCall)
        .op("Diseble_Water_Drop", &FIsh_Animation::Diseble_Water_Drop);
}

bool FIsh_Animation::passFail(float fChanceOfSuccess) {
    return runtime().random().range(0.0f, 1.0f) <= fChanceOfSuccess;
}

void FIsh_Animation::start() {
    if (Fish) Fish->set_local_position({0, -1, 0});
    Go_Upper = true;
    // The chance is itself drawn, then tested against a second draw: a chance of 0.4 with a draw
    // of 0.3 passes and makes the fish late, while a draw of 0.5 does not.
    const float chance = runtime().random().range(0.1f, 1.0f);
    Go_fish = passFail(chance);
}

// A late fish schedules each frame's step 3 s ahead, so it moves as it would
// have, only 3 s later.
void FIsh_Animation::update() {
    if (is_eneble_water) invoke("Diseble_Water_Drop", 0);
    if (Go_fish) {
        // The direction is read when the delayed step runs, not when it is scheduled, so a turn
        // also applies to the steps already waiting.
        invoke("LateUpdateCall", 3);
        return;
    }
    swim();
}

void FIsh_Animation::LateUpdateCall() {
    if (is_eneble_water) invoke("Diseble_Water_Drop", 0);
    swim();
}

void FIsh_Animation::swim() {
    if (!Fish) return;
    Vec3 p = Fish->local_position();
    if (Go_Upper) p.y += 0.01f;
    if (Go_Down) p.y -= 0.01f;
    Fish->set_local_position(p);
}

void FIsh_Animation::on_collision_enter(const Collision& contact) {
    GameObject* other = contact.other.get();
    if (!other) return;
    if (other->compare_tag("Up_Mask")) {
        Go_Upper = false;
        Go_Down = true;
        // The turn is relative, so the half turns at the two masks cancel out over a full round.
        if (Fish) Fish->rotate_z(180);
    } else if (other->compare_tag("Bottam_Mask")) {
        Go_Upper = true;
        Go_Down = false;
        if (Fish) Fish->rotate_z(180);
    } else if (other->compare_tag("Water_Drop")) {
        // `DRAG` ends the level on the tag "Enmy", so a hand that first touches the fish now does
        // not lose through that check; the exit handler puts the tag back.
        if (Fish) Fish->set_tag("Player");
        if (Obje_For) Obje_For->set_active(false);
        if (Water_Drop) Water_Drop->visible = true;
        invoke("Diseble_Water_Drop", 1);
    }
}

void FIsh_Animation::on_collision_exit(const Collision& contact) {
    if (!contact.other || !contact.other->compare_tag("Water_Drop")) return;
    if (Fish) Fish->set_tag("Enmy");
    if (Obje_For) Obje_For->set_active(true);
}

void FIsh_Animation::Diseble_Water_Drop() {
    if (Water_Drop) Water_Drop->visible = false;
    is_eneble_water = false;
}

}  // namespace wrapline
