#pragma once
// Stops an animator for good once a `DRAG` level's reel-in has started.

#include "engine/core/type_registry.h"
#include "engine/render/animator.h"

namespace wrapline {

class Pause_Aenim : public Component {
public:
    static constexpr const char* kTypeName = "Pause_Aenim";

    Ref<Animator> animator_You_wantpause;

    static void reflect(TypeBuilder<Pause_Aenim>& t);

    void update() override;
};

}  // namespace wrapline
