/*
 * Resets one object's scale on each contact, then restores it for two tags.
 */
#include "game/levels/change_scale.h"

namespace wrapline {

void Change_scale::reflect(TypeBuilder<Change_scale>& t) { t.field("Incres_Scale", &Change_scale::Incres_Scale); }

void Change_scale::on_collision_enter(const Collision& contact) {
    if (!Incres_Scale) return;
    // Zeroing first keeps the sum from growing: a second rope contact gives (1, 1, 0) again, not
    // (2, 2, 0).
    Incres_Scale->set_local_scale({0, 0, 0});
    GameObject* other = contact.other.get();
    if (other && (other->compare_tag("Line") || other->compare_tag("Hand")))
        Incres_Scale->set_local_scale(Incres_Scale->local_scale() + Vec3{1, 1, 0});
}

}  // namespace wrapline
