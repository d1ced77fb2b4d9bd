#pragma once
// A button that opens a level by number names a level of the build: level n
// is build index n + 2, after the loading scene and the two menus.

#include <string>
#include <vector>

#include "engine/scene/scene_loader.h"

namespace wrapline {

void check_level_buttons(const SceneDoc& doc, int build_scene_count, std::vector<std::string>& problems);

}  // namespace wrapline
