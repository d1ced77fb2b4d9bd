#pragma once

namespace wrapline {

// Adds the game's component classes to the type registry. Called once per process.
void register_game_types();

}  // namespace wrapline
