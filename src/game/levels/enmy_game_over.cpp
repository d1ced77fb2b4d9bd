#include "game/levels/enmy_game_over.h"

#include "engine/core/world.h"
#include "game/levels/game_manager.h"

namespace wrapline {

void Enmy_game_Over::reflect(TypeBuilder<Enmy_game_Over>& t) {
    t.field("Spark_particals", &Enmy_game_Over::Spark_particals);
}

// Every qualifying contact sparks and reports again: three rope pieces in one
// step give three sparks and three lose runs. Without a controller the spark
// still goes off and the loss is only logged.
void Enmy_game_Over::on_collision_enter(const Collision& contact) {
    GameObject* other = contact.other.get();
    if (!other || !(other->compare_tag("Line") || other->compare_tag("target"))) return;
    if (GameObject* spark = Spark_particals.get()) object().world().clone(*spark, other->position());
    if (GameManager* gm = GameManager::instance.get())
        gm->MakeGameOver();
    else
        debug_log("No GameManager: MakeGameOver skipped");
}

}  // namespace wrapline
