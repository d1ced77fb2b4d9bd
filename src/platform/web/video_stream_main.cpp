// The page's one thread: the stream opens its file at the first frame asked
// for and takes each picture from the source then. The browser's decoder
// plays the file in the background on its own clock, so taking a picture
// never waits; until the file is open the player shows its placeholder.
#include "engine/video/video_fit.h"
#include "engine/video/video_stream.h"

namespace wrapline {

VideoStream::VideoStream(VideoDecoder& decoder, std::string path, float box_width, float box_height)
    : decoder_(decoder),
      path_(std::move(path)),
      box_width_(frame_box_side(box_width)),
      box_height_(frame_box_side(box_height)) {}

VideoStream::~VideoStream() = default;

std::string VideoStream::error() const { return error_; }

void VideoStream::fail(std::string why) {
    if (!failed_) error_ = std::move(why);
    failed_ = true;
    gave_up_ = true;
    source_.reset();
}

void VideoStream::run() {
    std::string error;
    source_ = decoder_.open(path_, error);
    if (!source_) fail(error.empty() ? "it cannot be opened" : error);
}

bool VideoStream::next_may_be_due(double) const { return true; }

const VideoFrame* VideoStream::frame_at(double, bool) {
    if (gave_up_) return nullptr;
    if (!source_) run();
    if (gave_up_) return nullptr;
    if (!source_->ready()) {
        if (!source_->error().empty()) fail(source_->error());
        return gave_up_ || !has_shown_ ? nullptr : &shown_;
    }
    const FramePixels pixels =
        frame_pixels(float(source_->width()), float(source_->height()), box_width_, box_height_);
    const double before = shown_.time;
    // The source leaves the frame as it is while the same picture is showing.
    if (!source_->next(shown_, pixels.width, pixels.height)) {
        fail(source_->error());
        return nullptr;
    }
    if (!has_shown_ || shown_.time != before) ++serial_;
    has_shown_ = true;
    return &shown_;
}

}  // namespace wrapline
