#pragma once
// Runs an animator while the rope or the hand touches this object; any
// contact that ends stops it.

#include "engine/core/type_registry.h"
#include "engine/render/animator.h"

namespace wrapline {

class Punch_anim : public Component {
public:
    static constexpr const char* kTypeName = "Punch_anim";

    Ref<Animator> punch_aenimator;

    static void reflect(TypeBuilder<Punch_anim>& t);

    void on_collision_enter(const Collision& contact) override;
    void on_collision_stay(const Collision& contact) override;
    void on_collision_exit(const Collision& contact) override;

private:
    void enable_on_rope_or_hand(const Collision& contact);
};

}  // namespace wrapline
