/*
 * Logs triggers and collisions, with the four engine callbacks differing only in the words they
 * pass to write.
 */
#include "game/demo/trigger_logger.h"

namespace wrapline {

void TriggerLogger::write(const char* what, const ObjectRef& other) {
    // The other object may no longer exist when the contact is reported, so its name is read only
    // if the reference still holds.
    debug_log(object().name() + " " + what + " " + (other ? other->name() : std::string("(gone)")));
}

void TriggerLogger::on_trigger_enter(const TriggerContact& contact) { write("entered by", contact.other); }
void TriggerLogger::on_trigger_exit(const TriggerContact& contact) { write("left by", contact.other); }
void TriggerLogger::on_collision_enter(const Collision& contact) { write("touched by", contact.other); }
void TriggerLogger::on_collision_exit(const Collision& contact) { write("no longer touched by", contact.other); }

}  // namespace wrapline
