#pragma once
// The outcome controller on the player's hand in a rope level: records the
// furthest level started, watches the hand's contacts, reels the rope in once
// the player lets go on the target, and runs the win and lose routines.

#include <vector>

#include "engine/core/type_registry.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"

namespace wrapline {

class GameManager : public Component {
public:
    static constexpr const char* kTypeName = "GameManager";

    ObjectRef RopeObject;
    ObjectRef Target;
    Material Mat_Blue_For_Line;
    Material Mat_black_For_Line;
    bool is_cut_rop = false;
    Ref<ParticleEffect> Flesh_Particals;
    Ref<SpriteRenderer> S_R_For_Player;
    Ref<SpriteRenderer> S_R_For_Enmy;
    Ref<SpriteRenderer> S_R_For_Target;
    Sprite P_Over, P_Win;
    Sprite E_Over, E_Win;
    ObjectRef Game_Over_Panal;
    ObjectRef Game_Win_Panal;
    Ref<Animator> Camara_Animator;
    static thread_local Ref<GameManager> instance;
    bool Is_Game_over = false;
    bool Change_Target_Win_Sprite = false;
    bool Chnage_Dog_Sprite = false;
    bool Mouse_is_up = false;
    bool objectDetected = false;
    Ref<RigidBody> myRigidBody;
    std::vector<ObjectRef> disebleObjectList;
    ObjectRef myRectTransfrom;

    static void reflect(TypeBuilder<GameManager>& t);

    void awake() override;
    void start() override;
    void update() override;
    void on_collision_enter(const Collision& contact) override;
    void on_collision_stay(const Collision& contact) override;
    void on_collision_exit(const Collision& contact) override;

    void MakeGameWin();
    void MakeGameOver();

private:
    Routine lose_run();
    Routine win_run();
    void hide_listed_objects();
    void ask_for_interstitial();
};

}  // namespace wrapline
