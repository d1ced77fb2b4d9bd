/*
 * Sets eight static flags of four classes back to false, called from awake in GameManager and
 * Line_Renderer, ahead of their own start. The list is kept by hand, so a new shared flag needs
 * its own line here.
 */
#include "game/levels/level_flags.h"

#include "game/levels/change_extra_sprite_over.h"
#include "game/levels/change_extra_sprite_win.h"
#include "game/levels/drag.h"
#include "game/levels/player_bool_active.h"

namespace wrapline {

void lower_level_flags() {
    Change_Extra_sprite_Win::Make_Child = false;
    Change_Extra_sprite_Win::Game_win = false;
    Change_Extra_sprite_Over::Make_Child = false;
    Change_Extra_sprite_Over::Game_Over = false;
    DRAG::Make_Child = false;
    DRAG::Change_Target_Win_Sprite = false;
    DRAG::Chnage_Dog_Sprite = false;
    Player_bool_Active::Is_Chnage_Sprite = false;
}

}  // namespace wrapline
