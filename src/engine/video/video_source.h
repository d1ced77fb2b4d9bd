#pragma once
// An open video file, read frame after frame. Past the last frame it starts
// over from the first, so a source never runs out; it only fails.

#include <string>

#include "engine/video/video_frame.h"

namespace wrapline {

class VideoSource {
public:
    virtual ~VideoSource() = default;

    // False while the file is still being opened elsewhere (a browser's
    // decoder loads it in the background): the size is not known yet and
    // next() must wait. A source that failed meanwhile sets error().
    virtual bool ready() const { return true; }

    // The picture's own size (as shown: non-square pixels already applied).
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The stream's own rate, frames per second.
    virtual double frame_rate() const = 0;
    // Decodes the next frame into `frame`, scaled to `width` x `height` (the
    // frame's pixels are reused when it already holds some). False when the
    // file cannot be decoded further; error() then says why.
    virtual bool next(VideoFrame& frame, int width, int height) = 0;
    virtual const std::string& error() const = 0;
};

}  // namespace wrapline
