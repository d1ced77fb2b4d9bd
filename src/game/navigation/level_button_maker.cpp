/*
 * Clones the template once per level and gives each copy its grid place, parent, name, label and
 * level argument. The images come back in level order, so the caller can append them to a list
 * indexed by position.
 */
#include "game/navigation/level_button_maker.h"

#include <algorithm>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace wrapline {

namespace {

// Depth first: the object's own Text wins, then each child's whole subtree in order.
Text* first_text(const GameObject& o) {
    if (Text* text = o.get_component<Text>()) return text;
    for (int i = 0; i < o.child_count(); ++i)
        if (GameObject* child = o.child(i))
            if (Text* text = first_text(*child)) return text;
    return nullptr;
}

// Level 30 with 24 per page and 4 columns: slot 29 % 24 = 5, so column 1, row 1, offset (160,
// -150) at the default spacing.
Vec3 place_of(int level, const LevelGrid& grid) {
    const int columns = std::max(grid.columns, 1);
    const int slot = (level - 1) % std::max(grid.per_page, 1);
    return {float(slot % columns) * grid.column_spacing, -float(slot / columns) * grid.row_spacing, 0};
}

}  // namespace

std::vector<Ref<Image>> make_level_buttons(const GameObject& button_template, GameObject& parent, int first,
                                           int last, const LevelGrid& grid) {
    std::vector<Ref<Image>> images;
    if (!button_template.get_component<Image>()) {
        runtime().log().warning("level button template '" + button_template.path() +
                                "' has no Image: no level buttons made");
        return images;
    }
    World& world = parent.world();
    const Vec3 origin = button_template.position();
    for (int level = first; level <= last; ++level) {
        GameObject& made = world.clone(button_template, origin + place_of(level, grid));
        made.set_parent(&parent, true);
        made.set_name("Level " + std::to_string(level));
        if (Text* label = first_text(made)) label->text = std::to_string(level);
        if (Button* button = made.get_component<Button>())
            for (Binding& b : button->on_click)
                if (b.component == "Scence_Loader" && b.call == "Load_Selected_Level") b.arg = FieldValue(level);
        // The caller switches the template off before cloning, so each copy is switched on here.
        made.set_active(true);
        images.emplace_back(made.get_component<Image>());
    }
    return images;
}

}  // namespace wrapline
