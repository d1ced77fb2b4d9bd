#pragma once
// A settings item that switches sound effects (or, with `Music`, the music)
// on and off: a click flips the stored switch and the audio with it, and the
// item's icon shows which it is. At start it shows and applies what is stored.

#include "engine/runtime.h"
#include "engine/ui/image.h"

namespace wrapline {

class Audio_Switch : public Component {
public:
    static constexpr const char* kTypeName = "Audio_Switch";

    bool Music = false;
    Ref<Image> Icon;
    Sprite On_Sprite;
    Sprite Off_Sprite;

    static void reflect(TypeBuilder<Audio_Switch>& t);

    void start() override;
    void Switch();
    bool is_on() const;

private:
    const char* key() const;
    void show(bool on);
};

}  // namespace wrapline
