/*
 * Takes a rope level from the hand's contacts and pointer events to its win or lose panel. Resting
 * on the target after a release reels the rope in and schedules a win step; touching an enemy
 * schedules the loss. These steps run by name through `invoke`, and the sprite swaps in turn
 * schedule the panel, which opens a second after them. `Is_Game_over` stands between the two ends:
 * while it is up, no new win step is scheduled.
 */
#include "game/levels/drag.h"

#include "engine/runtime.h"
#include "game/levels/change_extra_sprite_over.h"
#include "game/levels/change_extra_sprite_win.h"
#include "game/levels/hand_outcome_steps.h"
#include "game/levels/level_flags.h"
#include "game/levels/player_bool_active.h"
#include "game/levels/won_level_progress.h"

namespace wrapline {

thread_local bool DRAG::Make_Child = false;
thread_local Ref<DRAG> DRAG::Instance_drag;
thread_local bool DRAG::Change_Target_Win_Sprite = false;
thread_local bool DRAG::Chnage_Dog_Sprite = false;

// The names given to `op` are the same strings that `invoke` is passed below, so renaming a timed
// step means changing both.
void DRAG::reflect(TypeBuilder<DRAG>& t) {
    t.field("Rope_Script", &DRAG::Rope_Script)
        .field("Target", &DRAG::Target)
        .field("offset", &DRAG::offset, Access::Private)
        .field("Speed_To_Move", &DRAG::Speed_To_Move)
        .field("rb", &DRAG::rb, Access::Private)
        .field("Mat_Blue_For_Line", &DRAG::Mat_Blue_For_Line)
        .field("Mat_black_For_Line", &DRAG::Mat_black_For_Line)
        .field("is_cut_rop", &DRAG::is_cut_rop, Access::Private)
        .field("Mouse_is_up", &DRAG::Mouse_is_up, Access::Private)
        .field("Flesh_Particals", &DRAG::Flesh_Particals)
        .field("S_R_For_Object", &DRAG::S_R_For_Object)
        .field("Lighted_Object", &DRAG::Lighted_Object)
        .field("S_R_For_Player", &DRAG::S_R_For_Player)
        .field("P_Over", &DRAG::P_Over)
        .field("P_Win", &DRAG::P_Win)
        .field("S_R_For_Enmy", &DRAG::S_R_For_Enmy)
        .field("E_Over", &DRAG::E_Over)
        .field("E_Win", &DRAG::E_Win)
        .field("S_R_For_Target", &DRAG::S_R_For_Target)
        .field("Diseble_Object", &DRAG::Diseble_Object)
        .field("Game_Over_Panal", &DRAG::Game_Over_Panal)
        .field("Game_Win_Panal", &DRAG::Game_Win_Panal)
        .field("Camara_Animator", &DRAG::Camara_Animator)
        .field("Touch", &DRAG::Touch, Access::Private)
        .field("Is_Game_over", &DRAG::Is_Game_over, Access::Private)
        .op("Change_GameOver_Sprite", &DRAG::Change_GameOver_Sprite)
        .op("Game_win_Extra", &DRAG::Game_win_Extra)
        .op("Change_GameWin_Sprite", &DRAG::Change_GameWin_Sprite)
        .op("ActiveGameWinPanal", &DRAG::ActiveGameWinPanal)
        .op("ActiveGameOverPanal", &DRAG::ActiveGameOverPanal)
        .static_field("Make_Child", &DRAG::Make_Child)
        .static_field("Instance_drag", &DRAG::Instance_drag)
        .static_field("Change_Target_Win_Sprite", &DRAG::Change_Target_Win_Sprite)
        .static_field("Chnage_Dog_Sprite", &DRAG::Chnage_Dog_Sprite);
}

// A level that starts begins with nothing pending from the one before.
void DRAG::awake() { lower_level_flags(); }

// The hand's constraints are left as the scene set them.
void DRAG::start() {
    Instance_drag = Ref<DRAG>(this);
    rb = Ref<RigidBody>(object().get_component<RigidBody>());
}

void DRAG::update() {
    // Nothing in this class lowers `is_cut_rop`, so after a let-go on the target the rope is
    // painted black and reeled in on every frame. The 0.2 is passed per frame, whatever the
    // frame's length.
    if (is_cut_rop) {
        set_rope_material(Rope_Script, Mat_black_For_Line);
        reel_rope_in(Rope_Script, 0.2f);
    }
    // Nothing here raises Is_Game_over: one more call each frame the flag is up.
    if (Change_Extra_sprite_Over::Game_Over && !Is_Game_over) invoke("ActiveGameOverPanal", 0.5);
}

void DRAG::on_collision_exit(const Collision& contact) {
    if (contact.other) {
        // Leaving an obstacle freezes the body completely. If the hand still touches a second
        // obstacle, the next stay contact loosens it to the z lock again, which is why stay sets
        // the constraints as well as enter.
        if (contact.other->compare_tag("Objects") && rb) rb->set_constraints(kFreezeAll);
        if (contact.other->compare_tag("target")) set_rope_material(Rope_Script, Mat_black_For_Line);
    }
    Mouse_is_up = false;
}

void DRAG::on_collision_stay(const Collision& contact) {
    GameObject* other = contact.other.get();
    if (!other) return;
    const bool on_target = other->compare_tag("target");
    if (on_target) set_rope_material(Rope_Script, Mat_Blue_For_Line);
    // Only a let-go on the target reels in, the star's flag or not: let go
    // anywhere else, a reel-in would end the level with no win to reach.
    if (on_target && Mouse_is_up && !Is_Game_over) {
        Change_Target_Win_Sprite = true;
        is_cut_rop = true;
    }
    // This tests the permission rather than `Mouse_is_up`: the end of any contact lowers
    // `Mouse_is_up`, while in this class only a new press lowers the permission. The win step
    // comes 0.6 s later and the panel 1 s after that, so 1.6 s after the contact that scheduled
    // it.
    if (on_target && Player_bool_Active::Is_Chnage_Sprite && !Is_Game_over) {
        if (Change_Extra_sprite_Win::Game_win) {
            debug_log("GAmwe Win 00");
            invoke("Game_win_Extra", 0.6);
        } else {
            invoke("Change_GameWin_Sprite", 0.6);
        }
    }
    if (other->compare_tag("Objects") && rb) rb->set_constraints(kZLock);
}

void DRAG::on_collision_enter(const Collision& contact) {
    GameObject* other = contact.other.get();
    if (!other) return;
    if (other->compare_tag("Objects") && rb) rb->set_constraints(kZLock);
    if (other->compare_tag("Enmy")) {
        if (Flesh_Particals) Flesh_Particals->play();
        // Raised at the contact, not when the sprites change, so a hand that also rests on the
        // target cannot schedule a win during the 0.5 s wait.
        Is_Game_over = true;
        invoke("Change_GameOver_Sprite", 0.5);
    }
    if (other->compare_tag("Object") && S_R_For_Object) S_R_For_Object->sprite = Lighted_Object;
}

// Letting go of the hand is what this controller waits for, as the hand input
// tells `GameManager`: pointer up raises the released flag and the win-swap
// permission together, and a new press lowers both. Contact ends lower the
// released flag too.
void DRAG::on_pointer_down(const PointerEvent&) {
    Mouse_is_up = false;
    Player_bool_Active::Is_Chnage_Sprite = false;
}

void DRAG::on_pointer_up(const PointerEvent&) {
    Mouse_is_up = true;
    Player_bool_Active::Is_Chnage_Sprite = true;
}

void DRAG::Change_GameOver_Sprite() {
    Make_Child = true;
    show_outcome_sprites(S_R_For_Enmy, E_Over, S_R_For_Player, P_Over);
    // After an enemy contact the panel opens at 0.5 + 1 = 1.5 s. The hazard flag read in `update`
    // goes straight to the panel after 0.5 s, without this sprite swap.
    invoke("ActiveGameOverPanal", 1);
}

void DRAG::ActiveGameOverPanal() {
    start_camera_animation(Camara_Animator);
    if (Game_Over_Panal) Game_Over_Panal->set_active(true);
}

void DRAG::Change_GameWin_Sprite() {
    // Both win steps keep the level here, a second before the panel opens, so the panel step
    // itself has nothing to store.
    keep_won_level(runtime().store(), runtime().scenes());
    Make_Child = true;
    if (Diseble_Object) Diseble_Object->set_active(false);
    // Only the renderer is hidden; the target object is not switched off here.
    if (S_R_For_Target) S_R_For_Target->visible = false;
    show_outcome_sprites(S_R_For_Enmy, E_Win, S_R_For_Player, P_Win);
    Chnage_Dog_Sprite = true;
    invoke("ActiveGameWinPanal", 1);
}

void DRAG::Game_win_Extra() {
    keep_won_level(runtime().store(), runtime().scenes());
    // Without a started pick-up the swap is skipped, but the panel is still scheduled.
    if (Change_Extra_sprite_Win* extra = Change_Extra_sprite_Win::Instace.get()) extra->Change_GameWin_Sprite();
    invoke("ActiveGameWinPanal", 1);
}

void DRAG::ActiveGameWinPanal() {
    start_camera_animation(Camara_Animator);
    if (Game_Win_Panal) Game_Win_Panal->set_active(true);
    // Ends the requests of this win: the first flag has been up since the swap, about a second,
    // the other since the let-go on the target.
    Chnage_Dog_Sprite = false;
    Change_Target_Win_Sprite = false;
}

}  // namespace wrapline
