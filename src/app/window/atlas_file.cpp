/*
 * Joins the content folder, "sprites" and the atlas image's name into one path, without checking
 * that the file exists.
 */
#include "app/window/atlas_file.h"

#include <filesystem>

namespace wrapline {

std::string atlas_path(const Assets& assets) {
    const std::string image = assets.atlas_image().empty() ? std::string("atlas.png") : assets.atlas_image();
    return (std::filesystem::path(assets.content_dir()) / "sprites" / image).string();
}

}  // namespace wrapline
