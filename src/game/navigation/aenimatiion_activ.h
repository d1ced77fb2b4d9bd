#pragma once
// A press animation switch: Press enables the animator and 0.4 s later the
// one-shot timer's "Unpress" disables it again. Each Press adds its own
// Unpress.

#include "engine/render/animator.h"
#include "engine/runtime.h"

namespace wrapline {

class Aenimatiion_Activ : public Component {
public:
    static constexpr const char* kTypeName = "Aenimatiion_Activ";
    static constexpr double kPressSeconds = 0.4;

    Ref<Animator> ani;

    static void reflect(TypeBuilder<Aenimatiion_Activ>& t);

    void start() override;
    void Press();
    void Unpress();

private:
    void set_animating(bool on);
};

}  // namespace wrapline
