/*
 * Remembers the wanted clip and path even while music is off, so that switching music on or
 * swapping the output can start the loop from them.
 */
#include "engine/audio/audio_system.h"

namespace wrapline {

void AudioSystem::set_output(std::unique_ptr<AudioOutput> output) {
    // A null output falls back to the recording one, so output() always has an object to return.
    output_ = output ? std::move(output) : std::make_unique<RecordingAudioOutput>();
    if (music_on_ && !music_.empty()) output_->play_music(music_, music_path_);
}

void AudioSystem::set_music_on(bool on) {
    // Without this early return, setting "on" twice would start the loop again.
    if (on == music_on_) return;
    music_on_ = on;
    if (music_.empty()) return;
    if (on)
        output_->play_music(music_, music_path_);
    else
        output_->stop_music();
}

void AudioSystem::play_music(const std::string& clip, const std::string& path) {
    // Clips are compared by name alone; the same name with another path changes nothing.
    if (clip == music_) return;
    music_ = clip;
    music_path_ = path;
    if (music_on_) output_->play_music(music_, music_path_);
}

}  // namespace wrapline
