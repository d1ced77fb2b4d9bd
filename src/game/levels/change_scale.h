#pragma once
// A switch: any contact hides `Incres_Scale` (scale zero); a contact with the
// rope or the hand shows it again at (1, 1, 0).

#include "engine/core/type_registry.h"

namespace wrapline {

class Change_scale : public Component {
public:
    static constexpr const char* kTypeName = "Change_scale";

    ObjectRef Incres_Scale;

    static void reflect(TypeBuilder<Change_scale>& t);

    void on_collision_enter(const Collision& contact) override;
};

}  // namespace wrapline
