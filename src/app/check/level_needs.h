#pragma once
// What a level's outcome controller needs of its scene: the win and lose
// panels (inactive, on a canvas, with a button), the target, the goal, the
// hand (tagged, with a collider, a body and the drag input) and a rope whose
// ends are set and one of them at the hand.

#include <string>
#include <vector>

#include "engine/scene/scene_loader.h"

namespace wrapline {

// Appends one line per problem. `in_level_slot`: the scene sits at a level's
// build index, so it must have a controller at all.
void check_level_needs(const SceneDoc& doc, bool in_level_slot, std::vector<std::string>& problems);

}  // namespace wrapline
