/*
 * Walks the bindings of every component field and reports a Load_Selected_Level call whose fixed
 * number lies outside the build's levels. The valid range comes from the number of scenes in the
 * build alone.
 */
#include "app/check/level_buttons.h"

#include "app/check/scene_specs.h"
#include "engine/core/type_registry.h"

namespace wrapline {

namespace {

constexpr int kFirstLevelIndex = 3;

}  // namespace

void check_level_buttons(const SceneDoc& doc, int build_scene_count, std::vector<std::string>& problems) {
    // With 13 scenes there are 10 levels: 1 and 10 pass, 0 and 11 are reported. With 3 scenes or
    // fewer no number passes.
    const int levels = build_scene_count - kFirstLevelIndex;
    for_each_object(doc, [&](const SceneDoc& in, const ObjectSpec& o) {
        for (auto& c : o.components)
            for (auto& f : c.fields)
                for (auto& b : f.value.bindings) {
                    if (b.component != "Scence_Loader" || b.call != "Load_Selected_Level" || !b.has_arg) continue;
                    const int* n = std::get_if<int>(&b.arg.plain);
                    if (!n || (*n >= 1 && *n <= levels)) continue;
                    problems.push_back(place(in, o, c.type->name, f.field->name) + ": Load_Selected_Level " +
                                       std::to_string(*n) + " opens no level: the build has levels 1 to " +
                                       std::to_string(levels));
                }
    });
}

}  // namespace wrapline
