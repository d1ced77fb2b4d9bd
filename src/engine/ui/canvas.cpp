/*
 * Flattens the object trees into one list of UI elements, back to front. A depth-first walk from
 * each root tags each element with the order of its outermost enabled canvas, and a sort by that
 * order follows. The ancestor check climbs the other way and looks only for an enabled canvas, not
 * at whether the objects are active.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/ui_element.h"

namespace wrapline {

namespace {

const Canvas* enabled_canvas(const GameObject& o) {
    for (Canvas* c : o.get_components<Canvas>())
        if (c->enabled()) return c;
    return nullptr;
}

bool has_enabled_canvas(const GameObject& o) { return enabled_canvas(o) != nullptr; }

struct Placed {
    int order;
    UiElement* element;
};

// `order` is that of the outermost canvas above, once there is one.
void collect(const World& world, const GameObject& o, const Canvas* outer, std::vector<Placed>& out) {
    // Returning here prunes the whole subtree, so a canvas below an inactive object is not found
    // either.
    if (!o.active_self()) return;
    if (!outer) outer = enabled_canvas(o);
    if (outer)
        for (auto& c : o.components())
            if (auto* e = dynamic_cast<UiElement*>(c.get()); e && e->enabled() && !e->is_destroy_pending())
                out.push_back({outer->sortingOrder, e});
    for (ObjectId id : o.children())
        if (GameObject* child = world.object(id)) collect(world, *child, outer, out);
}

}  // namespace

std::vector<UiElement*> ui_elements_in_draw_order(const World& world) {
    std::vector<Placed> placed;
    for (GameObject* root : world.roots()) collect(world, *root, nullptr, placed);
    // Stable, so equal orders keep the walk's sequence: elements with orders 1, 0, 1 come out
    // second, first, third.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.order < b.order; });
    std::vector<UiElement*> out;
    out.reserve(placed.size());
    for (const Placed& p : placed) out.push_back(p.element);
    return out;
}

bool under_canvas(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (has_enabled_canvas(*o)) return true;
    return false;
}

}  // namespace wrapline
