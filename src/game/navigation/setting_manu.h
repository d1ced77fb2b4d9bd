#pragma once
// The expandable settings menu on the menu's root object. Child 0 is the main
// button, children 1..n the items. Collapsed, the items sit on the main
// button; expanded, item i sits Spacing * (i + 1) away from it. Each click of
// the main button switches between the two.

#include <vector>

#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "game/navigation/setting_manu_items.h"

namespace wrapline {

class Setting_Manu : public Component {
public:
    static constexpr const char* kTypeName = "Setting_Manu";

    Vec3 Spacing;  // x and y are used
    Ref<Button> mainButton;
    std::vector<Ref<Setting_Manu_Items>> manuitems;
    bool isexpandeble = false;
    Vec3 MainButtonPosition;  // x and y of the main button's world position
    int ItemsCount = 0;

    static void reflect(TypeBuilder<Setting_Manu>& t);

    void start() override;
    void on_destroy() override;

    void ToggleManu();
    void ResetPosition();

private:
    void place(int item, Vec3 world);

    Button::ListenerId listener_ = 0;
};

}  // namespace wrapline
