#pragma once
// The older outcome controller some rope levels carry on the hand instead of
// `GameManager`. Its steps are chained with one-shot timers, it keeps its own
// pointer-released flag and it shares state with the level props through
// class-wide flags. It never asks for an interstitial.

#include "engine/core/type_registry.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/pointer_handlers.h"

namespace wrapline {

class DRAG : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    static constexpr const char* kTypeName = "DRAG";

    ObjectRef Rope_Script;
    ObjectRef Target;
    Vec3 offset;
    float Speed_To_Move = 0;
    Ref<RigidBody> rb;
    Material Mat_Blue_For_Line;
    Material Mat_black_For_Line;
    bool is_cut_rop = false;
    bool Mouse_is_up = false;
    static thread_local bool Make_Child;
    Ref<ParticleEffect> Flesh_Particals;
    Ref<SpriteRenderer> S_R_For_Object;
    Sprite Lighted_Object;
    Ref<SpriteRenderer> S_R_For_Player;
    Sprite P_Over, P_Win;
    Ref<SpriteRenderer> S_R_For_Enmy;
    Sprite E_Over, E_Win;
    Ref<SpriteRenderer> S_R_For_Target;
    ObjectRef Diseble_Object;
    ObjectRef Game_Over_Panal;
    ObjectRef Game_Win_Panal;
    static thread_local Ref<DRAG> Instance_drag;
    Ref<Animator> Camara_Animator;
    Vec3 Touch;  // the touch record; no step reads it
    bool Is_Game_over = false;
    static thread_local bool Change_Target_Win_Sprite;
    static thread_local bool Chnage_Dog_Sprite;

    // Constraints while the hand touches an obstacle: only z is held.
    static constexpr FreezeFlags kZLock = kFreezePositionZ;

    static void reflect(TypeBuilder<DRAG>& t);

    void awake() override;
    void start() override;
    void update() override;
    void on_collision_enter(const Collision& contact) override;
    void on_collision_stay(const Collision& contact) override;
    void on_collision_exit(const Collision& contact) override;
    void on_pointer_down(const PointerEvent& event) override;
    void on_pointer_up(const PointerEvent& event) override;

    void Change_GameOver_Sprite();

private:
    void Game_win_Extra();
    void Change_GameWin_Sprite();
    void ActiveGameWinPanal();
    void ActiveGameOverPanal();
};

}  // namespace wrapline
