/*
 * Turns its own object off in start; reflect only registers the Buttons field.
 */
#include "game/navigation/button_eneble.h"

namespace wrapline {

void Button_Eneble::reflect(TypeBuilder<Button_Eneble>& t) { t.field("Buttons", &Button_Eneble::Buttons); }

void Button_Eneble::start() { object().set_active(false); }

}  // namespace wrapline
