/*
 * Builds the catalogue of named assets by scanning a content directory once, then answers look-ups
 * from memory. Sprites and materials come from two JSON files that carry details for each name,
 * while sounds, controllers, prefabs and data assets are known just by the file names in their
 * folders. The load must run before the look-ups, which read the maps and sets it fills, and the
 * path builders join names onto the directory it stored.
 */
#include "engine/assets/assets.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/json_value.h"
#include "engine/core/bounded_file.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace wrapline {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The error code form of the iterator turns a missing folder into an empty set instead of an
// exception. The extension is compared with its dot, and the stem drops just the last one:
// "hit.big.wav" becomes "hit.big".
std::set<std::string> stems_in(const fs::path& dir, const std::string& extension) {
    std::set<std::string> out;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == extension) out.insert(entry.path().stem().string());
    return out;
}

bool read_json(const fs::path& path, json& out, Log& log) {
    BoundedFile file = read_bounded_file(path.string(), kContentFileBytes);
    // A file that cannot be opened gives false without a log line, so a content folder may do
    // without it; an unreadable or malformed one is logged.
    if (file.cannot_open) return false;
    if (!file.ok()) {
        log.error(path.string() + ": " + file.error);
        return false;
    }
    JsonText read = parse_json(file.text);
    if (!read.ok()) {
        log.error(path.string() + ": " + read.error);
        return false;
    }
    out = std::move(read.value);
    return true;
}

}  // namespace

void Assets::load(const std::string& content_dir, Log& log) {
    content_dir_ = content_dir;
    fs::path root(content_dir);
    json atlas;
    // The object check matters because valid JSON may still be an array or a number, which has no
    // members to look up.
    if (read_json(root / "sprites" / "atlas.json", atlas, log) && atlas.is_object()) {
        atlas_image_ = atlas.value("image", "atlas.png");
        if (auto it = atlas.find("sprites"); it != atlas.end() && it->is_object()) {
            for (auto& [name, desc] : it->items()) {
                SpriteInfo info;
                if (desc.is_object()) {
                    // A rect or size that is not numbers in range keeps the default.
                    if (auto r = desc.find("rect"); r != desc.end())
                        if (auto rect = plain_value_from_json(FieldKind::Rect, *r)) info.atlas_rect = std::get<Rect>(*rect);
                    if (auto s = desc.find("size"); s != desc.end())
                        if (auto size = plain_value_from_json(FieldKind::Float, *s)) info.world_size = std::get<float>(*size);
                }
                // The sprite is entered even when its description is unusable, so its name still
                // counts as known, with an empty rect and a width of 1.
                sprites_[name] = info;
            }
        }
    }
    json materials;
    if (read_json(root / "materials.json", materials, log) && materials.is_object()) {
        if (auto it = materials.find("materials"); it != materials.end() && it->is_object()) {
            for (auto& [name, desc] : it->items()) {
                // A material without a colour string keeps the default opaque white and is still
                // entered, so it does not get the magenta of an unknown name.
                Color c;
                if (desc.is_object() && desc.contains("color") && desc["color"].is_string())
                    parse_color(desc["color"].get<std::string>(), c);
                materials_[name] = c;
            }
        }
    }
    sounds_ = stems_in(root / "sounds", ".wav");
    controllers_ = stems_in(root / "animations", ".json");
    prefabs_ = stems_in(root / "prefabs", ".json");
    data_ = stems_in(root / "data", ".json");
}

// A list kind is asked about one item's name at a time. Kinds that name no asset fall to the
// default and pass, so a caller need not sort them out first.
bool Assets::has(FieldKind kind, const std::string& name) const {
    switch (kind) {
        case FieldKind::Sprite:
        case FieldKind::SpriteList: return sprites_.count(name) > 0;
        case FieldKind::Material: return materials_.count(name) > 0;
        case FieldKind::AudioClip: return sounds_.count(name) > 0;
        case FieldKind::Controller: return controllers_.count(name) > 0;
        case FieldKind::DataAsset: return true;  // created empty when content/ has no file for it
        case FieldKind::Object: return prefabs_.count(name) > 0;
        default: return true;
    }
}

// The pointer leads into the map, whose entries do not move when others are added; null means the
// name is unknown.
const SpriteInfo* Assets::sprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

Color Assets::material_color(const std::string& name) const {
    auto it = materials_.find(name);
    // Opaque magenta makes an unknown material stand out on screen.
    return it == materials_.end() ? Color{1, 0, 1, 1} : it->second;
}

// The path is put together without looking at the disk, so getting one does not mean the file
// exists.
std::string Assets::prefab_path(const std::string& name) const {
    return (fs::path(content_dir_) / "prefabs" / (name + ".json")).string();
}
std::string Assets::controller_path(const std::string& name) const {
    return (fs::path(content_dir_) / "animations" / (name + ".json")).string();
}
std::string Assets::sound_path(const std::string& name) const {
    return (fs::path(content_dir_) / "sounds" / (name + ".wav")).string();
}
std::string Assets::data_path(const std::string& name) const {
    return (fs::path(content_dir_) / "data" / (name + ".json")).string();
}

}  // namespace wrapline
