#pragma once
// Makes the level menu's buttons from one template button, so the menu holds
// as many as the build has levels. Button n is named "Level n", shows n on its
// first text, opens level n (its Load_Selected_Level bindings get n) and
// stands in the grid at its place on its page: the template marks the first
// place, the others follow row by row.

#include <vector>

#include "engine/runtime.h"
#include "engine/ui/image.h"

namespace wrapline {

struct LevelGrid {
    int columns = 4;
    float column_spacing = 160;
    float row_spacing = 150;  // downwards
    int per_page = 24;
};

// Buttons for levels `first` to `last` under `parent`, their images in order.
// A template without an image makes nothing (the menu could not paint it).
std::vector<Ref<Image>> make_level_buttons(const GameObject& button_template, GameObject& parent, int first,
                                           int last, const LevelGrid& grid);

}  // namespace wrapline
