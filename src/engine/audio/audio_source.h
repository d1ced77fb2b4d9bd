#pragma once
// Plays audio clips through the runtime's audio output, and keeps the list
// of what it played so a check can read it.

#include <string>
#include <vector>

#include "engine/core/type_registry.h"

namespace wrapline {

class AudioSource : public Component {
public:
    static constexpr const char* kTypeName = "AudioSource";

    AudioClip clip;

    static void reflect(TypeBuilder<AudioSource>& t) {
        t.field("clip", &AudioSource::clip)
            .field("plays", &AudioSource::plays_, Access::Private)
            .op("play", &AudioSource::play);
    }

    // Plays `clip`.
    void play();
    // Plays another clip once; an empty clip is logged and skipped.
    void play_one_shot(const AudioClip& other);
    // Names of the clips played, in order.
    const std::vector<std::string>& plays() const { return plays_; }

private:
    std::vector<std::string> plays_;
};

}  // namespace wrapline
