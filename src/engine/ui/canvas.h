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

    // Canvases with a higher order draw over the others and take presses
    // first, whichever scene made them; equal orders keep the hierarchy's.
    int sortingOrder = 0;

    static void reflect(TypeBuilder<Canvas>& t) { t.field("sortingOrder", &Canvas::sortingOrder); }
};

// The UI elements under active canvases, in draw order: canvases by their
// outermost canvas's `sortingOrder`, and within one order the hierarchy
// walked depth first (roots in creation order, children after their parent),
// so the last one is the frontmost. Inactive objects and disabled elements
// are left out.
std::vector<UiElement*> ui_elements_in_draw_order(const World& world);

// Whether the object or one of its ancestors carries an enabled Canvas.
bool under_canvas(const GameObject& object);

}  // namespace wrapline
