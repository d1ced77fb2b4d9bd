#pragma once
// The steps both hand controllers (`GameManager` and the older `DRAG`) take
// on the rope, the camera and the characters, so the two stay alike.

#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"

namespace wrapline {

// Colours the rope: blue while the hand rests on the target, black otherwise.
void set_rope_material(const ObjectRef& rope_object, const Material& material);

// One frame of the reel-in: `length` off the rope, its front held anchored.
void reel_rope_in(const ObjectRef& rope_object, float length);

// The zoom that opens either panel.
void start_camera_animation(const Ref<Animator>& camera);

// The win or lose faces; the enemy changes first.
void show_outcome_sprites(const Ref<SpriteRenderer>& enemy, const Sprite& enemy_sprite,
                          const Ref<SpriteRenderer>& player, const Sprite& player_sprite);

}  // namespace wrapline
