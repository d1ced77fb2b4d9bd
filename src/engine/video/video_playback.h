#pragma once
// The videos being played: one stream per playing player, opened when the
// drawer first asks for the player's frame and closed when a frame goes by
// without the player asking (it stopped, was hidden or destroyed). A file
// that cannot be played is logged once per url for the whole run; its player
// shows the placeholder.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/context.h"
#include "engine/core/handle.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_stream.h"

namespace wrapline {

class VideoPlayback : public Subsystem {
public:
    // Where a url is on the machine; "" with `why` set when it is nowhere.
    using Locate = std::function<std::string(const std::string& url, std::string& why)>;

    VideoPlayback(VideoDecoder& decoder, Locate locate) : decoder_(decoder), locate_(std::move(locate)) {}

    struct Shown {
        const VideoFrame* frame = nullptr;  // null: show the placeholder
        uint64_t stream = 0;                // names the stream for as long as it plays
        uint64_t serial = 0;                // a new number for each new picture
    };
    // The frame due now for `player`, which has been playing `url` since game
    // time `started_at`, in a box of that many logical pixels.
    Shown frame_for(Context& rt, ComponentId player, const std::string& url, double started_at, float box_width,
                    float box_height);

    // Closes the streams no player asked for since the last frame.
    void draw(Context& rt) override;

    size_t open_streams() const { return playing_.size(); }

private:
    struct Playing {
        std::string url;
        double started_at = 0;
        uint64_t id = 0;
        std::unique_ptr<VideoStream> stream;  // null when the url led to no file
        bool asked = true;
        bool reported = false;
    };

    Playing& playing(ComponentId player, const std::string& url, double started_at, float box_width,
                     float box_height, Log& log);
    void report(Log& log, const std::string& url, const std::string& why);

    VideoDecoder& decoder_;
    Locate locate_;
    std::unordered_map<ComponentId, Playing> playing_;
    std::unordered_set<std::string> reported_;
    uint64_t next_id_ = 1;
};

}  // namespace wrapline
