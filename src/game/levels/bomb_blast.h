#pragma once
// A bomb that goes off when the hand, the rope or the target touches it.

#include "engine/core/type_registry.h"

namespace wrapline {

class Bomb_Blast : public Component {
public:
    static constexpr const char* kTypeName = "Bomb_Blast";

    ObjectRef Bomb_Blast_Efect;
    ObjectRef Bomb;

    static void reflect(TypeBuilder<Bomb_Blast>& t);

    void on_collision_enter(const Collision& contact) override;
};

}  // namespace wrapline
