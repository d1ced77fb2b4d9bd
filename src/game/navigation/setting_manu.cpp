/*
 * Opens and closes a settings menu by moving its items. start takes the root's first child as the
 * main button and the rest as items, hooks the button's click to ToggleManu and remembers the
 * button's position. ToggleManu then spreads the items from that point or stacks them back on it,
 * both through place. on_destroy takes the listener off again.
 */
#include "engine/runtime.h"
#include "game/navigation/setting_manu.h"

namespace wrapline {

void Setting_Manu::reflect(TypeBuilder<Setting_Manu>& t) {
    t.field("Spacing", &Setting_Manu::Spacing)
        .field("mainButton", &Setting_Manu::mainButton, Access::Private)
        .field("manuitems", &Setting_Manu::manuitems, Access::Private)
        .field("isexpandeble", &Setting_Manu::isexpandeble, Access::Private)
        .field("MainButtonPosition", &Setting_Manu::MainButtonPosition, Access::Private)
        .field("ItemsCount", &Setting_Manu::ItemsCount, Access::Private)
        .op("ToggleManu", &Setting_Manu::ToggleManu)
        .op("ResetPosition", &Setting_Manu::ResetPosition);
}

void Setting_Manu::start() {
    GameObject& root = object();
    if (root.child_count() == 0) {
        // Nothing to open and nothing to click: the menu stays inert.
        runtime().log().warning("Setting_Manu on '" + root.path() + "': no main button (the root has no children)");
        return;
    }
    ItemsCount = root.child_count() - 1;
    // A child without the component keeps an empty slot, so the items after it keep their distance
    // from the button.
    manuitems.assign(ItemsCount, {});
    for (int i = 0; i < ItemsCount; ++i) {
        GameObject* child = root.child(i + 1);
        manuitems[i] = Ref<Setting_Manu_Items>(child->get_component<Setting_Manu_Items>());
        if (!manuitems[i])
            runtime().log().warning("Setting_Manu on '" + root.path() + "': '" + child->path() +
                                    "' has no Setting_Manu_Items and stays where it is");
    }
    // Read before set_as_last_sibling below: the main button is child 0 only until then.
    GameObject* main = root.child(0);
    mainButton = Ref<Button>(main->get_component<Button>());
    if (Button* button = mainButton.get()) {
        // The listener holds a Ref instead of a raw this, so a click after the menu is gone does
        // nothing.
        Ref<Setting_Manu> self(this);
        listener_ = button->add_listener([self] {
            if (Setting_Manu* menu = self.get()) menu->ToggleManu();
        });
    } else {
        runtime().log().warning("Setting_Manu on '" + root.path() + "': '" + main->path() + "' has no Button");
    }
    // Drawn over the items stacked under it.
    main->set_as_last_sibling();
    const Vec3 at = main->position();
    MainButtonPosition = {at.x, at.y, 0};
    ResetPosition();
}

void Setting_Manu::on_destroy() {
    if (Button* button = mainButton.get()) button->remove_listener(listener_);
}

void Setting_Manu::ToggleManu() {
    const bool was_expanded = isexpandeble;
    isexpandeble = !isexpandeble;
    if (was_expanded) {
        ResetPosition();
        return;
    }
    for (int i = 0; i < int(manuitems.size()); ++i) {
        // Counts from 1 so the first item clears the button: a button at (50, 400) with Spacing
        // (0, -100) puts the items at y 300, 200, 100.
        const float k = float(i + 1);
        place(i, {MainButtonPosition.x + Spacing.x * k, MainButtonPosition.y + Spacing.y * k, 0});
    }
}

void Setting_Manu::ResetPosition() {
    for (int i = 0; i < int(manuitems.size()); ++i) place(i, {MainButtonPosition.x, MainButtonPosition.y, 0});
}

void Setting_Manu::place(int item, Vec3 world) {
    Setting_Manu_Items* entry = manuitems[item].get();
    if (!entry) return;
    // Moves the item's Trans when it has one, otherwise the item's own object.
    GameObject* trans = entry->Trans.get();
    if (!trans) trans = &entry->object();
    trans->set_position(world);
}

}  // namespace wrapline
