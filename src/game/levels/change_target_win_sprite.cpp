/*
 * Polls two flags on the `GameManager` instance every frame and swaps one renderer's sprite for
 * each flag found raised. `DRAG` has static flags with the same names, but they are separate and
 * not read here.
 */
#include "game/levels/change_target_win_sprite.h"

#include "game/levels/game_manager.h"

namespace wrapline {

void Change_Target_Win_Sprite::reflect(TypeBuilder<Change_Target_Win_Sprite>& t) {
    t.field("S_R_For_obj_You_want_Change_Win", &Change_Target_Win_Sprite::S_R_For_obj_You_want_Change_Win)
        .field("Obj_chnaged", &Change_Target_Win_Sprite::Obj_chnaged)
        .field("S_R_For_Target_You_want_Change_Win", &Change_Target_Win_Sprite::S_R_For_Target_You_want_Change_Win)
        .field("Target_Changed", &Change_Target_Win_Sprite::Target_Changed);
}

// Without a controller there are no requests to serve.
void Change_Target_Win_Sprite::update() {
    GameManager* c = GameManager::instance.get();
    if (!c) return;
    if (c->Change_Target_Win_Sprite) {
        // The request is used up even when no renderer is set. The two checks are independent, so
        // both can be served in one frame.
        c->Change_Target_Win_Sprite = false;
        if (S_R_For_obj_You_want_Change_Win) S_R_For_obj_You_want_Change_Win->sprite = Obj_chnaged;
    }
    if (c->Chnage_Dog_Sprite) {
        c->Chnage_Dog_Sprite = false;
        if (S_R_For_Target_You_want_Change_Win) S_R_For_Target_You_want_Change_Win->sprite = Target_Changed;
    }
}

}  // namespace wrapline
