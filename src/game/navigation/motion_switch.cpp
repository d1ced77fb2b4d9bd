/*
 * Flips the stored flag on each Switch call, then has motion_setting pass it on and the icon
 * follow; no copy is kept here, so the store decides the state.
 */
#include "game/navigation/motion_switch.h"

#include "game/navigation/motion_setting.h"

namespace wrapline {

void Motion_Switch::reflect(TypeBuilder<Motion_Switch>& t) {
    t.field("Icon", &Motion_Switch::Icon)
        .field("Full_Sprite", &Motion_Switch::Full_Sprite)
        .field("Reduced_Sprite", &Motion_Switch::Reduced_Sprite)
        .op("Switch", &Motion_Switch::Switch);
}

void Motion_Switch::start() {
    motion_setting::apply_stored(runtime());
    show(motion_setting::stored_reduced(runtime()));
}

void Motion_Switch::Switch() {
    const bool reduced = !motion_setting::stored_reduced(runtime());
    runtime().store().set_int(motion_setting::kReducedMotionKey, reduced ? 1 : 0);
    // Reads the flag back from the store, so the write above has to come first.
    motion_setting::apply_stored(runtime());
    show(reduced);
    debug_log(reduced ? "Reduced motion on" : "Reduced motion off");
}

void Motion_Switch::show(bool reduced) {
    if (Image* icon = Icon.get()) icon->sprite = reduced ? Reduced_Sprite : Full_Sprite;
}

}  // namespace wrapline
