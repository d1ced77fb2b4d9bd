/*
 * Applies the stored sound and motion settings, then starts the named clip if there is an audio
 * system.
 */
#include "game/navigation/music_player.h"

#include "engine/audio/audio_system.h"
#include "game/navigation/audio_switches.h"
#include "game/navigation/motion_setting.h"

namespace wrapline {

void Music_Player::start() {
    Runtime& rt = runtime();
    // Both run before the clip check, so a missing clip still leaves the settings applied.
    audio_switches::apply_stored(rt);
    motion_setting::apply_stored(rt);
    if (Music_Clip.name.empty()) {
        rt.log().warning("Music_Player on '" + object().path() + "': no music clip");
        return;
    }
    if (AudioSystem* audio = rt.subsystem<AudioSystem>())
        audio->play_music(Music_Clip.name, rt.assets().sound_path(Music_Clip.name));
}

}  // namespace wrapline
