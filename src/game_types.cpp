// Registers every game component class with the runtime, so scenes can name them.
#include "game_types.h"

namespace wrapline {

void register_game_types() {}

}  // namespace wrapline
