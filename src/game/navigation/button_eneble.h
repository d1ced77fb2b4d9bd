#pragma once
// Hides its object (and everything under it) before the first frame.

#include "engine/runtime.h"

namespace wrapline {

class Button_Eneble : public Component {
public:
    static constexpr const char* kTypeName = "Button_Eneble";

    ObjectRef Buttons;  // set in scenes, read by nothing

    static void reflect(TypeBuilder<Button_Eneble>& t);

    void start() override;
};

}  // namespace wrapline
