#pragma once
// A hazard: the rope or the hand touching it raises the class-wide loss flags
// (which a `DRAG` level turns into its lose panel) and reports a loss to the
// level's controller. Its over-swap is run by the scene, when it wants.

#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"

namespace wrapline {

class Change_Extra_sprite_Over : public Component {
public:
    static constexpr const char* kTypeName = "Change_Extra_sprite_Over";

    Ref<SpriteRenderer> S_R_For_Object;
    ObjectRef O_Over;
    Ref<SpriteRenderer> S_R_For_Player;
    Sprite P_Over;
    ObjectRef Diseble_Object;
    bool You_Want_Change_enmy_Sprite = false;
    Ref<SpriteRenderer> S_R_For_Enmy;
    Sprite E_Over;
    static thread_local bool Make_Child;
    static thread_local bool Game_Over;

    static void reflect(TypeBuilder<Change_Extra_sprite_Over>& t);

    void on_collision_enter(const Collision& contact) override;

private:
    // Bound in scenes (an animation event); nothing in code calls it.
    void Change_GameOver_Sprite();
};

}  // namespace wrapline
