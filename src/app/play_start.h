#pragma once
// Where `wrapline` (window or headless) starts playing.

namespace wrapline {

// Until the loading screen exists, play starts on the start menu (build
// index 1) when the build has more than one scene. Once the loading scene is
// scene 0 again, this goes back to returning 0.
inline int play_start_index(int scene_count) { return scene_count > 1 ? 1 : 0; }

// Reads the build list of the runtime's content, asks for the start scene and
// says which it is; false when the list or the scene did not load.
bool open_start_scene(class Runtime& rt);

}  // namespace wrapline
