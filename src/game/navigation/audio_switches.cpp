/*
 * Reads the two switches and hands both to the audio system, if there is one. Any stored value
 * other than 0 counts as on.
 */
#include "game/navigation/audio_switches.h"

#include "engine/audio/audio_system.h"
#include "engine/runtime.h"

namespace wrapline::audio_switches {

bool stored_on(Runtime& rt, const char* key) { return rt.store().get_int(key, 1) != 0; }

void apply_stored(Runtime& rt) {
    AudioSystem* audio = rt.subsystem<AudioSystem>();
    if (!audio) return;
    audio->set_sound_on(stored_on(rt, kSoundKey));
    audio->set_music_on(stored_on(rt, kMusicKey));
}

}  // namespace wrapline::audio_switches
