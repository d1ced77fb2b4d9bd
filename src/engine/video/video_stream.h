#pragma once
// One video being played. A worker thread opens the file and decodes a few
// frames ahead; the main thread takes the frame due at the playback time and
// never decodes, so a slow file costs pictures, not game frames. On the
// virtual clock the main thread waits for the due frame instead, so a
// scenario or a screenshot shows the same picture on any machine. A page has
// one thread: its variant (platform/web/video_stream_main.cpp) takes each
// picture from a decoder that works in the background itself.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/video_decoder.h"

namespace wrapline {

class VideoStream {
public:
    // Frames decoded ahead of the one shown.
    static constexpr size_t kAhead = 3;
    // How long the virtual clock waits for one frame before giving the file up.
    static constexpr std::chrono::seconds kWaitLimit{10};

    // Plays `path` (a full path) in frames that fit `box_width` x `box_height`
    // pixels with the picture's shape.
    VideoStream(VideoDecoder& decoder, std::string path, float box_width, float box_height);
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    // The last frame due at `seconds` of playback (within kDueTolerance), or
    // null while none is decoded yet and once the file has failed. `wait`:
    // block until the due frame is decoded.
    const VideoFrame* frame_at(double seconds, bool wait);
    // Goes up by one with each new picture frame_at hands out.
    uint64_t serial() const { return serial_; }
    // Once a due frame can never come (the file failed before it).
    bool failed() const { return gave_up_; }
    std::string error() const;

private:
    void run();
    void fail(std::string why);
    bool next_may_be_due(double due) const;

    VideoDecoder& decoder_;
    const std::string path_;
    const float box_width_, box_height_;

    mutable std::mutex mutex_;
    std::condition_variable ready_;  // a frame was decoded, or the file failed
    std::condition_variable room_;   // a frame was taken, or the stream ends
    std::deque<VideoFrame> ahead_;
    std::vector<VideoFrame> spare_;  // taken frames, whose pixels the worker reuses
    // The worker's pace and its end; a page's variant has no worker.
    [[maybe_unused]] double step_ = 0;  // one frame's time, once the file is open
    bool failed_ = false;
    [[maybe_unused]] bool stopping_ = false;
    std::string error_;

    // The main thread's own.
    std::unique_ptr<VideoSource> source_;  // a page's one thread decodes here, not on worker_
    VideoFrame shown_;
    bool has_shown_ = false;
    bool gave_up_ = false;
    uint64_t serial_ = 0;

    std::thread worker_;
};

}  // namespace wrapline
