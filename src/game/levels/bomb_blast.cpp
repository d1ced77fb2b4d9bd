#include "game/levels/bomb_blast.h"

namespace wrapline {

void Bomb_Blast::reflect(TypeBuilder<Bomb_Blast>& t) {
    t.field("Bomb_Blast_Efect", &Bomb_Blast::Bomb_Blast_Efect).field("Bomb", &Bomb_Blast::Bomb);
}

// The bomb itself ends nothing; what its blast touches may.
void Bomb_Blast::on_collision_enter(const Collision& contact) {
    GameObject* other = contact.other.get();
    if (!other || !(other->compare_tag("Hand") || other->compare_tag("Line") || other->compare_tag("target"))) return;
    if (Bomb) Bomb->set_active(false);
    if (Bomb_Blast_Efect) Bomb_Blast_Efect->set_active(true);
}

}  // namespace wrapline
