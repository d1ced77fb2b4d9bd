#pragma once
// The player's sound and music switches as the store keeps them: "SoundOn"
// and "MusicOn", 1 (or missing) for on, 0 for off.

namespace wrapline {

class Runtime;

namespace audio_switches {

inline constexpr const char* kSoundKey = "SoundOn";
inline constexpr const char* kMusicKey = "MusicOn";

bool stored_on(Runtime& rt, const char* key);
// Sets the runtime's audio to both stored switches.
void apply_stored(Runtime& rt);

}  // namespace audio_switches
}  // namespace wrapline
