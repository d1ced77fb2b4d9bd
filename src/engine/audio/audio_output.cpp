/*
 * Stores just the clip's name and ignores the path, so no sound file is needed.
 */
#include "engine/audio/audio_output.h"

namespace wrapline {

void RecordingAudioOutput::play(const std::string& clip, const std::string&) { played_.push_back(clip); }

}  // namespace wrapline
