#pragma once
// The phone's back button (Escape on the desktop): from a level to the level
// menu, from the level menu to the start menu, from the start menu a prompt
// before quitting, and from the loading screen out of the app, as a phone
// does (its message stays up to the end). It presses the scene's own navigation button, so
// the press sound and the interstitial pacing are those of a tap.

#include "engine/runtime.h"

namespace wrapline {

enum class BackStep {
    None,         // a scene with no way back
    Quit,         // the loading scene: the app quits
    ToLevelMenu,
    ToStartMenu,
    AskToQuit,    // the start menu's quit prompt shows (or hides when it showed)
    ClosePromotion,  // the promotion panel was on screen: it closes, nothing else
};

// What the back button does in the scene at `build_index`.
BackStep back_step(int build_index);

// Presses back in the active scene: closes the promotion panel when it is on
// screen; otherwise asks its loader for the way back (or
// loads the scene itself when the scene has no loader), or toggles the start
// menu's QuitPrompt, and says what it did.
BackStep press_back(Runtime& rt);

}  // namespace wrapline
