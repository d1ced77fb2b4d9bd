/*
 * Start, Press and Unpress all pass through one setter, which ignores an empty ani; the warning at
 * start is then the only sign of it.
 */
#include "engine/runtime.h"
#include "game/navigation/aenimatiion_activ.h"

namespace wrapline {

void Aenimatiion_Activ::reflect(TypeBuilder<Aenimatiion_Activ>& t) {
    t.field("ani", &Aenimatiion_Activ::ani).op("Press", &Aenimatiion_Activ::Press).op("Unpress", &Aenimatiion_Activ::Unpress);
}

void Aenimatiion_Activ::start() {
    if (!ani) runtime().log().warning("Aenimatiion_Activ on '" + object().path() + "': no animator in ani");
    set_animating(false);
}

void Aenimatiion_Activ::Press() {
    set_animating(true);
    // Presses at 0 s and 0.3 s leave two timers: the first disables the animator at 0.4 s, the
    // second at 0.7 s.
    invoke("Unpress", kPressSeconds);
}

void Aenimatiion_Activ::Unpress() { set_animating(false); }

void Aenimatiion_Activ::set_animating(bool on) {
    if (Animator* animator = ani.get()) animator->set_enabled(on);
}

}  // namespace wrapline
