/*
 * Splits a pick-up's win into a contact that only raises flags and a swap that runs when `DRAG`
 * calls it through `Instace`. Between the two, `Game_win` tells `DRAG` to choose this swap over
 * its own. The swap ends by lowering both flags, which are shared by all pick-ups on the thread.
 */
#include "game/levels/change_extra_sprite_win.h"

namespace wrapline {

thread_local bool Change_Extra_sprite_Win::Make_Child = false;
thread_local bool Change_Extra_sprite_Win::Game_win = false;
thread_local Ref<Change_Extra_sprite_Win> Change_Extra_sprite_Win::Instace;

void Change_Extra_sprite_Win::reflect(TypeBuilder<Change_Extra_sprite_Win>& t) {
    t.field("Target_Game_Object", &Change_Extra_sprite_Win::Target_Game_Object)
        .field("Change_Target_Game_Object", &Change_Extra_sprite_Win::Change_Target_Game_Object)
        .field("S_R_For_Player", &Change_Extra_sprite_Win::S_R_For_Player)
        .field("P_Win", &Change_Extra_sprite_Win::P_Win)
        .field("Diseble_Object", &Change_Extra_sprite_Win::Diseble_Object)
        .field("You_Want_Change_enmy_Sprite", &Change_Extra_sprite_Win::You_Want_Change_enmy_Sprite)
        .field("S_R_For_Enmy", &Change_Extra_sprite_Win::S_R_For_Enmy)
        .field("E_Win", &Change_Extra_sprite_Win::E_Win)
        .op("Change_GameWin_Sprite", &Change_Extra_sprite_Win::Change_GameWin_Sprite)
        .static_field("Make_Child", &Change_Extra_sprite_Win::Make_Child)
        .static_field("Game_win", &Change_Extra_sprite_Win::Game_win)
        .static_field("Instace", &Change_Extra_sprite_Win::Instace);
}

// Each pick-up that starts replaces the one before, so with several in a level the swap runs on
// the last to start, whichever one the hand touched.
void Change_Extra_sprite_Win::start() { Instace = Ref<Change_Extra_sprite_Win>(this); }

void Change_Extra_sprite_Win::on_collision_enter(const Collision& contact) {
    if (!contact.other || !contact.other->compare_tag("Hand")) return;
    debug_log("Collision ");
    // Nothing visible changes yet: the swap waits until `DRAG` finds the hand on the target with
    // the win-swap permission raised.
    Make_Child = true;
    Game_win = true;
}

void Change_Extra_sprite_Win::Change_GameWin_Sprite() {
    debug_log("Chnage Game Win Sprite Truee  ");
    if (Target_Game_Object) Target_Game_Object->set_active(false);
    if (Diseble_Object) Diseble_Object->set_active(false);
    object().set_active(false);
    if (Change_Target_Game_Object) Change_Target_Game_Object->set_active(true);
    if (S_R_For_Player) S_R_For_Player->sprite = P_Win;
    // Until these flags fall, a hand resting on the target still leads `DRAG` to this swap.
    Make_Child = false;
    Game_win = false;
    if (You_Want_Change_enmy_Sprite && S_R_For_Enmy) S_R_For_Enmy->sprite = E_Win;
}

}  // namespace wrapline
