#pragma once
// A pick-up for levels driven by `DRAG`: the hand touching it raises the
// class-wide win flag, and `DRAG` later asks it for the win-swap.

#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"

namespace wrapline {

class Change_Extra_sprite_Win : public Component {
public:
    static constexpr const char* kTypeName = "Change_Extra_sprite_Win";

    ObjectRef Target_Game_Object;
    ObjectRef Change_Target_Game_Object;
    Ref<SpriteRenderer> S_R_For_Player;
    Sprite P_Win;
    ObjectRef Diseble_Object;
    bool You_Want_Change_enmy_Sprite = false;
    Ref<SpriteRenderer> S_R_For_Enmy;
    Sprite E_Win;
    static thread_local bool Make_Child;
    static thread_local bool Game_win;
    static thread_local Ref<Change_Extra_sprite_Win> Instace;

    static void reflect(TypeBuilder<Change_Extra_sprite_Win>& t);

    void start() override;
    void on_collision_enter(const Collision& contact) override;

    void Change_GameWin_Sprite();
};

}  // namespace wrapline
