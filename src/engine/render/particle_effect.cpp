/*
 * Playing an effect raises its count, even when already playing.
 */
#include "engine/render/particle_effect.h"

namespace wrapline {

void ParticleEffect::play() {
    ++play_count_;
    playing_ = true;
}

}  // namespace wrapline
