#pragma once
// Plays a press sound on its own object's audio source; buttons bind to it.

#include "engine/audio/audio_source.h"
#include "engine/runtime.h"

namespace wrapline {

class Button_Sound : public Component {
public:
    static constexpr const char* kTypeName = "Button_Sound";

    Ref<AudioSource> Button_Audio_source;
    AudioClip Button_Press_Sound;

    static void reflect(TypeBuilder<Button_Sound>& t);

    void start() override;
    void Play_Button_Sound();
};

}  // namespace wrapline
