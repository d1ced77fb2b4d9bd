#pragma once
// A UI video: plays the file at `url` in its rectangle. Playback is data for
// now (playing or not). It does not take presses unless a scene says so.

#include <string>

#include "engine/ui/ui_element.h"

namespace wrapline {

class VideoPlayer : public UiElement {
public:
    static constexpr const char* kTypeName = "VideoPlayer";
    using Base = UiElement;

    VideoPlayer() { pointer_target = false; }

    std::string url;

    static void reflect(TypeBuilder<VideoPlayer>& t) {
        t.field("url", &VideoPlayer::url)
            .field("playing", &VideoPlayer::playing_, Access::Private)
            .op("play", &VideoPlayer::play)
            .op("stop", &VideoPlayer::stop);
        reflect_last(t);
    }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool is_playing() const { return playing_; }

private:
    bool playing_ = false;
};

}  // namespace wrapline
