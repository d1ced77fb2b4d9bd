#pragma once
// The goal of a rope level: the target touching it while the rope wraps
// around nothing starts the win routine of the level's controller 0.2 s later.

#include "engine/core/type_registry.h"

namespace wrapline {

class Player_bool_Active : public Component {
public:
    static constexpr const char* kTypeName = "Player_bool_Active";

    static thread_local bool Is_Chnage_Sprite;

    static void reflect(TypeBuilder<Player_bool_Active>& t);

    void on_collision_enter(const Collision& contact) override;
    void on_collision_exit(const Collision& contact) override;
};

}  // namespace wrapline
