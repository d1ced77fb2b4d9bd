#pragma once
// Marks a UI root: UI elements on its object and below it are drawn and take
// presses while the canvas is active.

#include <vector>

#include "engine/core/type_registry.h"

namespace wrapline {

class UiElement;
class World;

class Canvas : public Component {
public:
    static constexpr const char* kTypeName = "Canvas";
};

// The UI elements under active canvases, in draw order: the hierarchy walked
// depth first (roots in creation order, children after their parent), so the
// last one is the frontmost. Inactive objects and disabled elements are left out.
std::vector<UiElement*> ui_elements_in_draw_order(const World& world);

// Whether the object or one of its ancestors carries an enabled Canvas.
bool under_canvas(const GameObject& object);

}  // namespace wrapline
