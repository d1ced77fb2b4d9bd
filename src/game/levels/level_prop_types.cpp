/*
 * Makes the level's prop components known to the type registry, one add call per class, seventeen
 * in all. GameManager and PlayerHandMoveMaker are not on this list.
 */
#include "game/levels/level_prop_types.h"

#include "game/levels/add_box_colli.h"
#include "game/levels/add_child_coll_to_rope.h"
#include "game/levels/ball_animation.h"
#include "game/levels/bomb_blast.h"
#include "game/levels/change_extra_sprite_over.h"
#include "game/levels/change_extra_sprite_win.h"
#include "game/levels/change_go_image.h"
#include "game/levels/change_scale.h"
#include "game/levels/change_target_win_sprite.h"
#include "game/levels/drag.h"
#include "game/levels/enmy_game_over.h"
#include "game/levels/fish_animation.h"
#include "game/levels/line_renderer.h"
#include "game/levels/pause_aenim.h"
#include "game/levels/player_bool_active.h"
#include "game/levels/punch_anim.h"
#include "game/levels/remove_segments.h"

namespace wrapline {

// The template needs the complete class, which is why each type has its own header included above.
// A new prop takes two edits: its include and its add line.
void register_level_prop_types(TypeRegistry& types) {
    types.add<Add_Child_Coll_To_Rope>();
    types.add<Add_box_Colli>();
    // This class has no fields to describe and declares no reflect of its own, yet it is added
    // like the others.
    types.add<Remove_Segments>();
    types.add<Line_Renderer>();
    types.add<Player_bool_Active>();
    types.add<Enmy_game_Over>();
    types.add<Change_Extra_sprite_Over>();
    types.add<Change_Extra_sprite_Win>();
    types.add<Change_Target_Win_Sprite>();
    types.add<Change_Go_Image>();
    types.add<Pause_Aenim>();
    types.add<Bomb_Blast>();
    types.add<Change_scale>();
    types.add<Punch_anim>();
    types.add<FIsh_Animation>();
    types.add<Ball_animation>();
    types.add<DRAG>();
}

}  // namespace wrapline
