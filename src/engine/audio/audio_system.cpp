#include "engine/audio/audio_system.h"

namespace wrapline {

void AudioSystem::set_output(std::unique_ptr<AudioOutput> output) {
    output_ = output ? std::move(output) : std::make_unique<RecordingAudioOutput>();
}

}  // namespace wrapline
