/*
 * Small scene changes shared by the hand controllers, each of which checks its references first
 * and does nothing where one is empty. A caller can therefore use them in a level without a rope,
 * camera animator or character sprite.
 */
#include "game/levels/hand_outcome_steps.h"

#include "engine/render/mesh_renderer.h"
#include "engine/rope/rope.h"

namespace wrapline {

void set_rope_material(const ObjectRef& rope_object, const Material& material) {
    if (!rope_object) return;
    if (auto* renderer = rope_object->get_component<MeshRenderer>()) renderer->material = material;
}

void reel_rope_in(const ObjectRef& rope_object, float length) {
    // A missing object and an object without a Rope both end up as null here, so one test covers
    // the two cases.
    if (Rope* rope = rope_object ? rope_object->get_component<Rope>() : nullptr) {
        rope->cut(length);
        rope->set_anchor_front(true);
    }
}

void start_camera_animation(const Ref<Animator>& camera) {
    if (camera) camera->set_bool("Start_Camera_Anim", true);
}

void show_outcome_sprites(const Ref<SpriteRenderer>& enemy, const Sprite& enemy_sprite,
                          const Ref<SpriteRenderer>& player, const Sprite& player_sprite) {
    if (enemy) enemy->sprite = enemy_sprite;
    if (player) player->sprite = player_sprite;
}

}  // namespace wrapline
