#pragma once
// The start menu's "Quit the game?" panel, opened by the back button
// (Escape on the desktop). Its buttons call Confirm and Hide; back pressed
// again while it shows hides it, as a phone's back closes a dialog.

#include "engine/runtime.h"

namespace wrapline {

class QuitPrompt : public Component {
public:
    static constexpr const char* kTypeName = "QuitPrompt";

    ObjectRef Panel;  // hidden until asked

    static void reflect(TypeBuilder<QuitPrompt>& t);

    bool showing() const;
    void Show();
    void Hide();
    void Confirm();
};

}  // namespace wrapline
