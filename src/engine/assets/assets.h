#pragma once
// The catalogue of named assets in content/: sprites (the atlas), materials,
// sounds, animator controllers, prefabs and data assets. Scenes name them;
// a name the catalogue lacks loads as a placeholder with a warning.

#include <map>
#include <set>
#include <string>

#include "engine/core/asset_types.h"
#include "engine/core/field_value.h"

namespace wrapline {

class Log;

struct SpriteInfo {
    Rect atlas_rect;       // pixels in the atlas image
    float world_size = 1;  // width in world units when drawn in a level
};

class Assets {
public:
    // Reads the catalogue; a broken catalogue file is logged, never fatal.
    void load(const std::string& content_dir, Log& log);
    const std::string& content_dir() const { return content_dir_; }

    // Whether `name` names an asset of the kind a field of `kind` takes.
    bool has(FieldKind kind, const std::string& name) const;
    const SpriteInfo* sprite(const std::string& name) const;
    Color material_color(const std::string& name) const;
    std::string prefab_path(const std::string& name) const;
    std::string controller_path(const std::string& name) const;
    std::string sound_path(const std::string& name) const;
    std::string data_path(const std::string& name) const;
    const std::string& atlas_image() const { return atlas_image_; }

private:
    std::string content_dir_;
    std::string atlas_image_;
    std::map<std::string, SpriteInfo> sprites_;
    std::map<std::string, Color> materials_;
    std::set<std::string> sounds_, controllers_, prefabs_, data_;
};

}  // namespace wrapline
