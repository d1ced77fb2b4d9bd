#pragma once
// The sprite atlas image a renderer draws from, handed to the window
// module's renderers by path.

#include <string>

#include "engine/assets/assets.h"

namespace wrapline {

// Where the content's atlas image is (sprites/atlas.png when atlas.json names none).
std::string atlas_path(const Assets& assets);

}  // namespace wrapline
