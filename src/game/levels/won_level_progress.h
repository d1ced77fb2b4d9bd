#pragma once
// A won level keeps its win: the stored progress opens the level after it.

namespace wrapline {

class Store;
class SceneManager;

// Raises "CurrentLevelNo" to the build index after the active level, by the
// same raise-only step a level start takes, never past the build's last
// scene. An absent key stays absent, as at a level start.
void keep_won_level(Store& store, const SceneManager& scenes);

}  // namespace wrapline
