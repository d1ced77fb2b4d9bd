#pragma once
// One item of the expandable settings menu: it only knows its own image and
// transform, which the menu moves.

#include "engine/runtime.h"
#include "engine/ui/image.h"

namespace wrapline {

class Setting_Manu_Items : public Component {
public:
    static constexpr const char* kTypeName = "Setting_Manu_Items";

    Ref<Image> img;
    ObjectRef Trans;

    static void reflect(TypeBuilder<Setting_Manu_Items>& t);

    void awake() override;
};

}  // namespace wrapline
