/*
 * A click reads the stored value, writes its opposite, has the audio system follow the store and
 * then redraws the icon. The component keeps no on/off state of its own, so the store decides what
 * is_on answers.
 */
#include "game/navigation/audio_switch.h"

#include "engine/audio/audio_system.h"
#include "game/navigation/audio_switches.h"

namespace wrapline {

void Audio_Switch::reflect(TypeBuilder<Audio_Switch>& t) {
    t.field("Music", &Audio_Switch::Music)
        .field("Icon", &Audio_Switch::Icon)
        .field("On_Sprite", &Audio_Switch::On_Sprite)
        .field("Off_Sprite", &Audio_Switch::Off_Sprite)
        .op("Switch", &Audio_Switch::Switch);
}

const char* Audio_Switch::key() const { return Music ? audio_switches::kMusicKey : audio_switches::kSoundKey; }

bool Audio_Switch::is_on() const { return audio_switches::stored_on(runtime(), key()); }

void Audio_Switch::start() {
    audio_switches::apply_stored(runtime());
    show(is_on());
}

void Audio_Switch::Switch() {
    // Worked out once, before the write: after set_int, is_on would already give the new value,
    // and negating it again would show the wrong icon.
    const bool on = !is_on();
    runtime().store().set_int(key(), on ? 1 : 0);
    audio_switches::apply_stored(runtime());
    show(on);
    debug_log(std::string(Music ? "Music " : "Sound ") + (on ? "on" : "off"));
}

void Audio_Switch::show(bool on) {
    if (Image* icon = Icon.get()) icon->sprite = on ? On_Sprite : Off_Sprite;
}

}  // namespace wrapline
