/*
 * Contacts of the hand drive a rope level here: the collision callbacks change the rope's
 * material, the body's constraints and the flags, and the frame update acts on what they left.
 * Once the hand rests on the target with the pointer up, is_cut_rop is set and each later update
 * pulls the target along and shortens the rope. An enemy contact schedules the lose routine, while
 * the win routine is requested from outside through MakeGameWin. Both routines change the scene at
 * once, wait a second and then open their panel.
 */
#include "game/levels/game_manager.h"

#include "engine/runtime.h"
#include "engine/singleton_call.h"
#include "game/levels/hand_outcome_steps.h"
#include "game/levels/level_flags.h"
#include "game/levels/won_level_progress.h"

namespace wrapline {

thread_local Ref<GameManager> GameManager::instance;

void GameManager::reflect(TypeBuilder<GameManager>& t) {
    t.field("RopeObject", &GameManager::RopeObject)
        .field("Target", &GameManager::Target)
        .field("Mat_Blue_For_Line", &GameManager::Mat_Blue_For_Line)
        .field("Mat_black_For_Line", &GameManager::Mat_black_For_Line)
        .field("is_cut_rop", &GameManager::is_cut_rop, Access::Private)
        .field("Flesh_Particals", &GameManager::Flesh_Particals)
        .field("S_R_For_Player", &GameManager::S_R_For_Player)
        .field("S_R_For_Enmy", &GameManager::S_R_For_Enmy)
        .field("S_R_For_Target", &GameManager::S_R_For_Target)
        .field("P_Over", &GameManager::P_Over)
        .field("P_Win", &GameManager::P_Win)
        .field("E_Over", &GameManager::E_Over)
        .field("E_Win", &GameManager::E_Win)
        .field("Game_Over_Panal", &GameManager::Game_Over_Panal)
        .field("Game_Win_Panal", &GameManager::Game_Win_Panal)
        .field("Camara_Animator", &GameManager::Camara_Animator)
        .field("Is_Game_over", &GameManager::Is_Game_over, Access::Private)
        .field("Change_Target_Win_Sprite", &GameManager::Change_Target_Win_Sprite)
        .field("Chnage_Dog_Sprite", &GameManager::Chnage_Dog_Sprite)
        .field("Mouse_is_up", &GameManager::Mouse_is_up)
        .field("objectDetected", &GameManager::objectDetected)
        .field("myRigidBody", &GameManager::myRigidBody, Access::Private)
        .field("disebleObjectList", &GameManager::disebleObjectList)
        .field("myRectTransfrom", &GameManager::myRectTransfrom, Access::Private)
        .op("MakeGameWin", &GameManager::MakeGameWin)
        .op("MakeGameOver", &GameManager::MakeGameOver)
        .static_field("instance", &GameManager::instance);
}

// A level that starts begins with nothing pending from the one before.
void GameManager::awake() { lower_level_flags(); }

void GameManager::start() {
    const int build_index = runtime().scenes().active_index();
    Store& store = runtime().store();
    // One step: another copy of the game raising it meanwhile is not undone.
    store.raise_int("CurrentLevelNo", build_index);
    // PlayerHandMoveMaker and Player_bool_Active reach the controller through this reference, the
    // first to report the pointer and the second to schedule the win, so each level's start has to
    // claim it.
    instance = Ref<GameManager>(this);
    myRectTransfrom = ObjectRef(&object());
    myRigidBody = Ref<RigidBody>(object().get_component<RigidBody>());
    // The body begins fully frozen. Contact with an "Objects" collider loosens it to frozen
    // rotation only, and the end of such a contact freezes it again.
    if (myRigidBody) myRigidBody->set_constraints(kFreezeAll);
}

void GameManager::update() {
    // Nothing in this class clears the flag, so this block repeats on each update after it is set:
    // 0.1 comes off the rope every time, which makes 1.0 after ten updates.
    if (is_cut_rop) {
        if (Target) Target->set_position(object().position());
        set_rope_material(RopeObject, Mat_black_For_Line);
        reel_rope_in(RopeObject, 0.1f);
    }
    // Dragging and physics may shift the hand in depth; writing z back to 0 each frame keeps it in
    // the level's plane.
    Vec3 p = object().position();
    object().set_position({p.x, p.y, 0});
}

void GameManager::on_collision_stay(const Collision& contact) {
    if (!contact.other || !contact.other->compare_tag("target")) return;
    set_rope_material(RopeObject, Mat_Blue_For_Line);
    // Tested while the contact lasts and not just when it begins, because the player may hold the
    // hand on the target for a while before letting go. Leaving the target with the pointer still
    // down starts nothing.
    if (Mouse_is_up) is_cut_rop = true;
}

void GameManager::on_collision_exit(const Collision& contact) {
    if (!contact.other) return;
    if (contact.other->compare_tag("target")) set_rope_material(RopeObject, Mat_black_For_Line);
    if (contact.other->compare_tag("Objects")) {
        debug_log("Exit Object Found ");
        if (myRigidBody) myRigidBody->set_constraints(kFreezeAll);
        objectDetected = false;
    }
}

void GameManager::on_collision_enter(const Collision& contact) {
    if (!contact.other) return;
    if (contact.other->compare_tag("Enmy")) {
        if (Flesh_Particals) Flesh_Particals->play();
        // The string has to match the op name registered in reflect, so rename the two together.
        invoke("MakeGameOver", 0.5);
        return;
    }
    if (contact.other->compare_tag("Objects")) {
        debug_log("Enter Object Found ");
        objectDetected = true;
        if (myRigidBody) myRigidBody->set_constraints(kFreezeRotation);
    }
}

void GameManager::MakeGameOver() { start_routine(lose_run()); }

void GameManager::MakeGameWin() { start_routine(win_run()); }

// Each run is independent; a run whose level is left during its wait ends
// with this component and touches nothing more.
Routine GameManager::lose_run() {
    show_outcome_sprites(S_R_For_Enmy, E_Over, S_R_For_Player, P_Over);
    hide_listed_objects();
    // The steps above show at once; those below run about a second later, so the faces are seen
    // before the camera moves and the panel opens.
    co_await wait_ms(1000);
    start_camera_animation(Camara_Animator);
    ask_for_interstitial();
    if (Game_Over_Panal) Game_Over_Panal->set_active(true);
}

Routine GameManager::win_run() {
    // Kept at once: leaving during the wait or by the menu keeps the win.
    keep_won_level(runtime().store(), runtime().scenes());
    show_outcome_sprites(S_R_For_Enmy, E_Win, S_R_For_Player, P_Win);
    // Raised only for the length of the wait: the end of this routine lowers it again, so whatever
    // reads it has about one second to see it.
    Chnage_Dog_Sprite = true;
    hide_listed_objects();
    co_await wait_ms(1000);
    start_camera_animation(Camara_Animator);
    ask_for_interstitial();
    if (Game_Win_Panal) Game_Win_Panal->set_active(true);
    Change_Target_Win_Sprite = false;
    Chnage_Dog_Sprite = false;
}

void GameManager::hide_listed_objects() {
    // Empty entries in the list are skipped, so an unassigned slot does no harm to the rest.
    for (ObjectRef& o : disebleObjectList)
        if (o) o->set_active(false);
}

// Without the ad hub (a level opened without the loading scene) the level
// still closes; only the interstitial is skipped.
void GameManager::ask_for_interstitial() {
    call_instance_or_log("AdManager", "ConfirmInter", "No AdManager: interstitial request skipped");
}

}  // namespace wrapline
