/*
 * Collects UI elements by walking down from the world's roots, passing along whether an enabled
 * canvas has been met on the way. The single-object check walks up instead, and looks only at
 * enabled canvases, not at whether the objects are active.
 */
#include "engine/ui/canvas.h"

#include "engine/core/world.h"
#include "engine/ui/ui_element.h"

namespace wrapline {

namespace {

bool has_enabled_canvas(const GameObject& o) {
    for (Canvas* c : o.get_components<Canvas>())
        if (c->enabled()) return true;
    return false;
}

void collect(const World& world, const GameObject& o, bool in_canvas, std::vector<UiElement*>& out) {
    // Returning here drops the whole subtree, so the object's own flag is enough.
    if (!o.active_self()) return;
    // Stays true for everything below, so a disabled canvas nested under an enabled one hides
    // nothing.
    in_canvas = in_canvas || has_enabled_canvas(o);
    if (in_canvas)
        for (auto& c : o.components())
            if (auto* e = dynamic_cast<UiElement*>(c.get()); e && e->enabled() && !e->is_destroy_pending())
                out.push_back(e);
    for (ObjectId id : o.children())
        if (GameObject* child = world.object(id)) collect(world, *child, in_canvas, out);
}

}  // namespace

std::vector<UiElement*> ui_elements_in_draw_order(const World& world) {
    std::vector<UiElement*> out;
    for (GameObject* root : world.roots()) collect(world, *root, false, out);
    return out;
}

bool under_canvas(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (has_enabled_canvas(*o)) return true;
    return false;
}

}  // namespace wrapline
