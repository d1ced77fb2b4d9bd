/*
 * On awake, stores the owning object's Image and a reference to that object in two fields
 * reflected as private.
 */
#include "game/navigation/setting_manu_items.h"

namespace wrapline {

void Setting_Manu_Items::reflect(TypeBuilder<Setting_Manu_Items>& t) {
    t.field("img", &Setting_Manu_Items::img, Access::Private).field("Trans", &Setting_Manu_Items::Trans, Access::Private);
}

void Setting_Manu_Items::awake() {
    img = Ref<Image>(object().get_component<Image>());
    Trans = ObjectRef(&object());
}

}  // namespace wrapline
