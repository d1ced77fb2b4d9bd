#include "engine/audio/audio_source.h"

#include "engine/assets/assets.h"
#include "engine/audio/audio_system.h"

namespace wrapline {

void AudioSource::play() { play_one_shot(clip); }

void AudioSource::play_one_shot(const AudioClip& other) {
    Context& rt = context();
    if (other.name.empty()) {
        rt.log().warning("AudioSource on '" + object().path() + "': no clip to play");
        return;
    }
    plays_.push_back(other.name);
    // Muted, the source still plays in the game's eyes; only the speaker is silent.
    if (AudioSystem* audio = rt.subsystem<AudioSystem>(); audio && audio->sound_on())
        audio->output().play(other.name, rt.assets().sound_path(other.name));
}

}  // namespace wrapline
