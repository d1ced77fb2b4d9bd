/*
 * Opens and decodes a video on a worker thread into a short queue, from which frame_at() takes the
 * newest frame that is due. Replaced frames go back through spare_, so the worker can decode into
 * their memory again. mutex_ guards the queue, the spares, step_ and the failure state that both
 * threads touch; room_ wakes the worker and ready_ wakes a waiting frame_at().
 */
#include "engine/video/video_stream.h"

#include "engine/core/game_time.h"
#include "engine/video/video_fit.h"

namespace wrapline {

VideoStream::VideoStream(VideoDecoder& decoder, std::string path, float box_width, float box_height)
    : decoder_(decoder),
      path_(std::move(path)),
      box_width_(frame_box_side(box_width)),
      box_height_(frame_box_side(box_height)) {
    worker_ = std::thread([this] { run(); });
}

VideoStream::~VideoStream() {
    {
        // Set under the lock, so the worker cannot check its condition, miss the change and then
        // sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    room_.notify_all();
    worker_.join();
}

std::string VideoStream::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void VideoStream::fail(std::string why) {
    std::lock_guard lock(mutex_);
    // The first failure keeps its text: a decode error that arrives after frame_at() has timed out
    // does not replace the timeout message.
    if (!failed_) error_ = std::move(why);
    failed_ = true;
    ready_.notify_all();
}

void VideoStream::run() {
    std::string error;
    std::unique_ptr<VideoSource> source = decoder_.open(path_, error);
    if (!source) return fail(error.empty() ? "it cannot be opened" : error);
    const FramePixels pixels = frame_pixels(float(source->width()), float(source->height()), box_width_, box_height_);
    const int width = pixels.width, height = pixels.height;
    {
        std::lock_guard lock(mutex_);
        step_ = 1.0 / source->frame_rate();
    }
    for (;;) {
        VideoFrame frame;
        {
            std::unique_lock lock(mutex_);
            room_.wait(lock, [this] { return stopping_ || failed_ || ahead_.size() < kAhead; });
            if (stopping_ || failed_) return;
            if (!spare_.empty()) {
                frame = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        // Decoding runs without the lock, so frame_at() can take queued frames meanwhile. The
        // queue still cannot pass kAhead, because only this thread adds to it.
        if (!source->next(frame, width, height)) return fail(source->error());
        std::lock_guard lock(mutex_);
        ahead_.push_back(std::move(frame));
        ready_.notify_all();
    }
}

// Whether the frame after the one shown could be due: always before the
// first, else when a whole frame's time has passed since the one shown.
bool VideoStream::next_may_be_due(double due) const {
    // At 25 frames per second step_ is 0.04, so with the frame of 1.00 s shown the next can be due
    // from 1.04 s.
    return !has_shown_ || step_ <= 0 || shown_.time + step_ <= due;
}

const VideoFrame* VideoStream::frame_at(double seconds, bool wait) {
    if (gave_up_) return nullptr;
    const double due = seconds + kDueTolerance;
    std::unique_lock lock(mutex_);
    for (;;) {
        bool took = false;
        // Overdue frames are passed over in one call. With 1.00, 1.04 and 1.08 queued and due at
        // 1.05, the frame of 1.04 is shown, serial_ rises by two and 1.08 stays queued.
        while (!ahead_.empty() && ahead_.front().time <= due) {
            if (has_shown_) spare_.push_back(std::move(shown_));
            shown_ = std::move(ahead_.front());
            ahead_.pop_front();
            has_shown_ = true;
            ++serial_;
            took = true;
        }
        if (took) room_.notify_all();
        if (!ahead_.empty() || !next_may_be_due(due)) break;
        // A failure counts only once every frame decoded before it is used up,
        // so it shows at the same frame however far ahead the worker got.
        if (failed_) {
            gave_up_ = true;
            break;
        }
        if (!wait) break;
        // The wait releases the lock so the worker can deliver. A timeout only sets failed_; the
        // next pass through the loop turns it into gave_up_, after which each call returns null.
        if (!ready_.wait_for(lock, kWaitLimit, [this] { return failed_ || !ahead_.empty(); })) {
            failed_ = true;
            error_ = "no frame came in " + std::to_string(kWaitLimit.count()) + " s";
        }
    }
    // The pointer leads to shown_ itself, so a later call can replace the picture behind it.
    return gave_up_ || !has_shown_ ? nullptr : &shown_;
}

}  // namespace wrapline
