#pragma once
// A fish that swims up and down between two masks and turns at each. While
// this object touches a water drop the fish is tagged "Player" (harmless to
// the hand); when that contact ends it is "Enmy" again. Half the time or so
// the fish starts moving 3 s late.

#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"

namespace wrapline {

class FIsh_Animation : public Component {
public:
    static constexpr const char* kTypeName = "FIsh_Animation";

    ObjectRef Fish;
    Ref<SpriteRenderer> Water_Drop;
    bool Go_Upper = false;
    bool Go_Down = false;
    bool is_eneble_water = true;
    bool Go_fish = false;
    ObjectRef Obje_For;

    static void reflect(TypeBuilder<FIsh_Animation>& t);

    void start() override;
    void update() override;
    void on_collision_enter(const Collision& contact) override;
    void on_collision_exit(const Collision& contact) override;

    void LateUpdateCall();
    void Diseble_Water_Drop();
    // True with the chance `fChanceOfSuccess` (a uniform draw in [0, 1] at most it).
    bool passFail(float fChanceOfSuccess);

private:
    void swim();
};

}  // namespace wrapline
