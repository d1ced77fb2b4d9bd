#pragma once
// A UI video: while playing, shows the file at `url` in its rectangle, from
// its first frame at the moment `play` was called, looping, at the video's
// own rate in game time (engine/video/video_playback.h). `url` is an
// absolute path, "content://PATH" in the content folder, or a path in the
// data folder. It does not take presses unless a scene says so.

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

    // Starts from the first frame; a player already playing goes on as it is.
    void play();
    void stop() { playing_ = false; }
    bool is_playing() const { return playing_; }
    // The game time the current playback started at.
    double started_at() const { return started_at_; }

private:
    bool playing_ = false;
    double started_at_ = 0;
};

}  // namespace wrapline
