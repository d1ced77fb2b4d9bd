/*
 * Turns a script's raw text into the JSON a scene file would hold, then has the scene loader make
 * a live value of it in the running world.
 */
#include "app/scenario/scenario_scene_value.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/runtime.h"

namespace wrapline {

using nlohmann::json;

namespace {

bool names_something(FieldKind kind) {
    switch (kind) {
        case FieldKind::Text:
        case FieldKind::Sprite:
        case FieldKind::Material:
        case FieldKind::AudioClip:
        case FieldKind::Controller:
        case FieldKind::DataAsset: return true;
        default: return false;
    }
}

// The JSON a scene file would hold for what the script wrote.
json written_json(const RawValue& raw, FieldKind kind) {
    const std::string& text = raw.text;
    if (raw.quoted) return text;
    if (!text.empty() && (text[0] == '[' || text[0] == '{')) {
        // Text that fails to parse, such as `[1,2`, falls through to the rules below and ends as
        // plain text.
        JsonText list = parse_json(text);
        if (list.ok()) return std::move(list.value);
    }
    // Tested before the name kinds, so a bare `null` on a sprite field is a JSON null, not a
    // sprite called "null".
    if (raw.is_null()) return nullptr;
    if (names_something(kind)) return text;
    if (auto flag = raw.flag()) return *flag;
    if (auto n = raw.number()) {
        const bool whole = text.find_first_of(".eE") == std::string::npos &&
                           *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max();
        // `7` becomes an int, while `7.0`, `7e0` and 3000000000 stay doubles. The range test must
        // come before the cast, which is undefined for a double that int can't hold.
        if (whole) return int(*n);
        return *n;
    }
    return text;  // a word, or an @path
}

}  // namespace

LiveValue scene_value_of(Runtime& rt, const RawValue& raw, FieldKind kind, const std::string& ref_type,
                         const std::string& context) {
    SceneLoader loader(rt.types(), rt.assets());
    LiveValue out = loader.live_value(kind, ref_type, written_json(raw, kind), context, rt.world());
    for (auto& w : out.warnings) rt.log().warning(w);
    return out;
}

}  // namespace wrapline
