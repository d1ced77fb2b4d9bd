/*
 * Handles a loss in two separate steps that share the static flags. The contact step raises them
 * and calls the controller if there is one; the swap step, registered by name, changes the objects
 * and sprites and lowers the flags again. The flags belong to the class, so one hazard's contact
 * or swap changes them for every hazard on the thread.
 */
#include "game/levels/change_extra_sprite_over.h"

#include "game/levels/game_manager.h"

namespace wrapline {

thread_local bool Change_Extra_sprite_Over::Make_Child = false;
thread_local bool Change_Extra_sprite_Over::Game_Over = false;

void Change_Extra_sprite_Over::reflect(TypeBuilder<Change_Extra_sprite_Over>& t) {
    t.field("S_R_For_Object", &Change_Extra_sprite_Over::S_R_For_Object)
        .field("O_Over", &Change_Extra_sprite_Over::O_Over)
        .field("S_R_For_Player", &Change_Extra_sprite_Over::S_R_For_Player)
        .field("P_Over", &Change_Extra_sprite_Over::P_Over)
        .field("Diseble_Object", &Change_Extra_sprite_Over::Diseble_Object)
        .field("You_Want_Change_enmy_Sprite", &Change_Extra_sprite_Over::You_Want_Change_enmy_Sprite)
        .field("S_R_For_Enmy", &Change_Extra_sprite_Over::S_R_For_Enmy)
        .field("E_Over", &Change_Extra_sprite_Over::E_Over)
        .op("Change_GameOver_Sprite", &Change_Extra_sprite_Over::Change_GameOver_Sprite)
        .static_field("Make_Child", &Change_Extra_sprite_Over::Make_Child)
        .static_field("Game_Over", &Change_Extra_sprite_Over::Game_Over);
}

// In a level without a `GameManager` (a `DRAG` level) the raised flag is the
// whole report; the missing controller is only logged.
void Change_Extra_sprite_Over::on_collision_enter(const Collision& contact) {
    GameObject* other = contact.other.get();
    if (!other || !(other->compare_tag("Line") || other->compare_tag("Hand"))) return;
    Make_Child = true;
    Game_Over = true;
    if (GameManager* gm = GameManager::instance.get())
        gm->MakeGameOver();
    else
        debug_log("No GameManager: MakeGameOver skipped");
}

void Change_Extra_sprite_Over::Change_GameOver_Sprite() {
    if (Diseble_Object) Diseble_Object->set_active(false);
    // The remaining lines still run after the object switches itself off, so the order of these
    // swaps does not cut the method short.
    object().set_active(false);
    if (O_Over) O_Over->set_active(true);
    if (S_R_For_Player) S_R_For_Player->sprite = P_Over;
    Make_Child = false;
    // `DRAG` tests this flag in every update and schedules its lose panel while it is up, so
    // lowering it here stops further requests.
    Game_Over = false;
    if (You_Want_Change_enmy_Sprite && S_R_For_Enmy) S_R_For_Enmy->sprite = E_Over;
}

}  // namespace wrapline
