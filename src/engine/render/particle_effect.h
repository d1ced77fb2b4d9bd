#pragma once
// A named particle effect. Playback is data for now: each play counts, so a
// check can tell that the effect went off. The drawing shows a play where
// `playAt` stands at that moment (the hand, say, for a flash on its hit),
// or where the effect's own object stands when it is unset.

#include <string>

#include "engine/core/refs.h"
#include "engine/core/type_registry.h"

namespace wrapline {

class ParticleEffect : public Component {
public:
    static constexpr const char* kTypeName = "ParticleEffect";

    std::string effect;
    ObjectRef playAt;

    static void reflect(TypeBuilder<ParticleEffect>& t) {
        t.field("effect", &ParticleEffect::effect)
            .field("playAt", &ParticleEffect::playAt)
            .field("play_count", &ParticleEffect::play_count_, Access::Private)
            .field("playing", &ParticleEffect::playing_, Access::Private)
            .op("play", &ParticleEffect::play)
            .op("stop", &ParticleEffect::stop);
    }

    void play();
    void stop() { playing_ = false; }
    bool is_playing() const { return playing_; }
    int play_count() const { return play_count_; }

private:
    int play_count_ = 0;
    bool playing_ = false;
};

}  // namespace wrapline
