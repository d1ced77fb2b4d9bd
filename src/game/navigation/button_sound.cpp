/*
 * Looks up the audio source beside it in start and plays the press clip through it whenever
 * Play_Button_Sound is called.
 */
#include "engine/runtime.h"
#include "game/navigation/button_sound.h"

namespace wrapline {

void Button_Sound::reflect(TypeBuilder<Button_Sound>& t) {
    t.field("Button_Audio_source", &Button_Sound::Button_Audio_source, Access::Private)
        .field("Button_Press_Sound", &Button_Sound::Button_Press_Sound)
        .op("Play_Button_Sound", &Button_Sound::Play_Button_Sound);
}

// Replaces any source the scene stored in the field; with no AudioSource on this object it warns,
// and presses stay silent.
void Button_Sound::start() {
    Button_Audio_source = Ref<AudioSource>(object().get_component<AudioSource>());
    if (!Button_Audio_source)
        runtime().log().warning("Button_Sound on '" + object().path() + "': no AudioSource on the object");
}

void Button_Sound::Play_Button_Sound() {
    AudioSource* source = Button_Audio_source.get();
    if (!source) {
        debug_log("Button_Sound on '" + object().path() + "': no audio source, press sound skipped");
        return;
    }
    source->play_one_shot(Button_Press_Sound);
}

}  // namespace wrapline
