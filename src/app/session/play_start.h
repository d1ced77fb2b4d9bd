#pragma once
// Where `wrapline` (window or headless) starts playing.

#include <string>

namespace wrapline {

class Runtime;

struct PlayStart {
    int scene = 0;      // build index (0, the loading scene, unless --scene says)
    std::string file;   // a scene file outside the build list instead, when set
    bool watch = false; // reload the scene when its files change (`--watch`)
};

// The file play starts with: the scene file, or the build list's entry.
// Empty when the build list does not hold the index.
std::string start_scene_file(Runtime& rt, const PlayStart& start);

// Reads the build list of the runtime's content, asks for the scene play
// starts in and says which it is; false when the list (needed without a
// scene file) or the scene did not load.
bool open_start_scene(Runtime& rt, const PlayStart& start = {});

}  // namespace wrapline
