/*
 * Keeps no flag of its own: the panel object's active state says whether the prompt is open, and
 * Show and Hide set it.
 */
#include "game/navigation/quit_prompt.h"

namespace wrapline {

void QuitPrompt::reflect(TypeBuilder<QuitPrompt>& t) {
    t.field("Panel", &QuitPrompt::Panel)
        .op("Show", &QuitPrompt::Show)
        .op("Hide", &QuitPrompt::Hide)
        .op("Confirm", &QuitPrompt::Confirm);
}

bool QuitPrompt::showing() const {
    const GameObject* panel = Panel.get();
    // A missing panel counts as not showing, so back then goes to Show, which only logs.
    return panel && panel->active_self();
}

void QuitPrompt::Show() {
    if (GameObject* panel = Panel.get()) panel->set_active(true);
    debug_log("back: asking before quitting");
}

void QuitPrompt::Hide() {
    if (GameObject* panel = Panel.get()) panel->set_active(false);
}

void QuitPrompt::Confirm() {
    debug_log("back: quitting");
    runtime().quit();
}

}  // namespace wrapline
