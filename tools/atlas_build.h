#pragma once
// Renders every SVG file of an art folder and packs them into one atlas:
// atlas.png and atlas.json (each sprite's rect in the image and its width in
// world units), the format the game's asset loader reads.

#include <string>

namespace wrapline::art {

struct AtlasReport {
    bool ok = false;
    std::string message;  // what was written, or the problem and the file it is in
};

// Writes `out_dir`/atlas.{png,json} only when every sprite loads and draws:
// on any problem the atlas already there is left as it was.
AtlasReport build_atlas(const std::string& art_dir, const std::string& out_dir, int width);

}  // namespace wrapline::art
