#pragma once
// An enemy that the rope or the target must not touch: each such contact
// sets off a spark where it happened and reports a loss.

#include "engine/core/type_registry.h"

namespace wrapline {

class Enmy_game_Over : public Component {
public:
    static constexpr const char* kTypeName = "Enmy_game_Over";

    ObjectRef Spark_particals;

    static void reflect(TypeBuilder<Enmy_game_Over>& t);

    void on_collision_enter(const Collision& contact) override;
};

}  // namespace wrapline
