#include "game/levels/player_bool_active.h"

#include "engine/runtime.h"
#include "game/levels/game_manager.h"

namespace wrapline {

thread_local bool Player_bool_Active::Is_Chnage_Sprite = false;

void Player_bool_Active::reflect(TypeBuilder<Player_bool_Active>& t) {
    t.static_field("Is_Chnage_Sprite", &Player_bool_Active::Is_Chnage_Sprite);
}

// A level without a controller (or without a rope) has no win to start:
// the contact only leaves a debug line.
void Player_bool_Active::on_collision_enter(const Collision& contact) {
    if (!contact.other || !contact.other->compare_tag("target")) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->RopeObject) {
        debug_log("No GameManager with a rope: win not started");
        return;
    }
    if (gm->RopeObject->child_count() == 1) runtime().invoke(*gm, "MakeGameWin", 0.2);
}

void Player_bool_Active::on_collision_exit(const Collision& contact) {
    if (contact.other && contact.other->compare_tag("Hand")) Is_Chnage_Sprite = false;
}

}  // namespace wrapline
