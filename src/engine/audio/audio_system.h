#pragma once
// The runtime's audio service: owns the output every AudioSource plays to.

#include <memory>

#include "engine/audio/audio_output.h"
#include "engine/core/context.h"

namespace wrapline {

class AudioSystem : public Subsystem {
public:
    AudioSystem() : output_(std::make_unique<RecordingAudioOutput>()) {}

    AudioOutput& output() { return *output_; }
    // Swaps the back end (the desktop front end does, at start-up).
    void set_output(std::unique_ptr<AudioOutput> output);

private:
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace wrapline
