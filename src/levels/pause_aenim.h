#pragma once
// Stops an animator for good once a `DRAG` level's reel-in has started.

#include "platform/animator.h"
#include "platform/type_registry.h"

namespace wrapline {

class Pause_Aenim : public Component {
public:
    static constexpr const char* kTypeName = "Pause_Aenim";

    Ref<Animator> animator_You_wantpause;

    static void reflect(TypeBuilder<Pause_Aenim>& t);

    void update() override;
};

}  // namespace wrapline
