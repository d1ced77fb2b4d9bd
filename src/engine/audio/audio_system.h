#pragma once
// The runtime's audio service: owns the output every AudioSource plays to,
// the music loop, and the two switches the player has: sound effects and
// music, each on or off. A switch that is off keeps its sounds from the
// output; the music comes back where it was when music is switched on again.

#include <memory>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/core/asset_types.h"
#include "engine/core/context.h"

namespace wrapline {

class AudioSystem : public Subsystem {
public:
    AudioSystem() : output_(std::make_unique<RecordingAudioOutput>()) {}

    AudioOutput& output() { return *output_; }
    // Swaps the back end (the desktop front end does, at start-up); the music
    // goes on in the new one.
    void set_output(std::unique_ptr<AudioOutput> output);

    bool sound_on() const { return sound_on_; }
    void set_sound_on(bool on) { sound_on_ = on; }
    bool music_on() const { return music_on_; }
    void set_music_on(bool on);

    // Loops `clip` (`path` its file) while music is on; the same clip again
    // goes on as it is.
    void play_music(const std::string& clip, const std::string& path);
    const std::string& music() const { return music_; }

private:
    std::unique_ptr<AudioOutput> output_;
    bool sound_on_ = true;
    bool music_on_ = true;
    std::string music_;
    std::string music_path_;
};

}  // namespace wrapline
