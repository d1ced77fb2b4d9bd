#pragma once

namespace wrapline {

class TypeRegistry;

// Adds the game's component classes to a runtime's type registry.
void register_game_types(TypeRegistry& types);

}  // namespace wrapline
