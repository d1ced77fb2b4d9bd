#pragma once
// A settings item that switches "reduced motion" on and off: a click flips
// the stored setting and the drawing with it, and the item's icon shows
// which it is. At start it shows and applies what is stored.

#include "engine/runtime.h"
#include "engine/ui/image.h"

namespace wrapline {

class Motion_Switch : public Component {
public:
    static constexpr const char* kTypeName = "Motion_Switch";

    Ref<Image> Icon;
    Sprite Full_Sprite;
    Sprite Reduced_Sprite;

    static void reflect(TypeBuilder<Motion_Switch>& t);

    void start() override;
    void Switch();

private:
    void show(bool reduced);
};

}  // namespace wrapline
