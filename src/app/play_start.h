#pragma once
// Where `wrapline` (window or headless) starts playing.

namespace wrapline {

// Reads the build list of the runtime's content, asks for the scene play
// starts in, where the build starts (build index 0, the loading scene), and
// says which it is; false when the list or the scene did not load.
bool open_start_scene(class Runtime& rt);

}  // namespace wrapline
