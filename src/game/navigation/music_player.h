#pragma once
// Loops the game's music from the start, in menus and levels alike (its
// object lives across scene loads), as loud as the stored switches allow.

#include "engine/runtime.h"

namespace wrapline {

class Music_Player : public Component {
public:
    static constexpr const char* kTypeName = "Music_Player";

    AudioClip Music_Clip;

    static void reflect(TypeBuilder<Music_Player>& t) { t.field("Music_Clip", &Music_Player::Music_Clip); }

    void start() override;
};

}  // namespace wrapline
