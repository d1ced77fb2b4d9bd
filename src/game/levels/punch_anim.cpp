#include "game/levels/punch_anim.h"

namespace wrapline {

void Punch_anim::reflect(TypeBuilder<Punch_anim>& t) { t.field("punch_aenimator", &Punch_anim::punch_aenimator); }

void Punch_anim::on_collision_enter(const Collision& contact) { enable_on_rope_or_hand(contact); }

void Punch_anim::on_collision_stay(const Collision& contact) { enable_on_rope_or_hand(contact); }

// Whatever ended: a wall contact's end stops the punch even while the hand
// still touches; the hand's next step starts it again.
void Punch_anim::on_collision_exit(const Collision&) {
    if (punch_aenimator) punch_aenimator->set_enabled(false);
}

void Punch_anim::enable_on_rope_or_hand(const Collision& contact) {
    GameObject* other = contact.other.get();
    if (!other || !(other->compare_tag("Line") || other->compare_tag("Hand"))) return;
    if (punch_aenimator) punch_aenimator->set_enabled(true);
}

}  // namespace wrapline
