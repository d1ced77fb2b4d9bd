#pragma once
// One video file playing in a hidden, muted video element of the page, from
// a blob of the file's bytes. The element loops on its own clock; each
// picture it shows is drawn into a canvas of the asked size and copied out.

#include <memory>
#include <string>

#include "engine/video/video_source.h"

namespace wrapline {

class BrowserVideoSource : public VideoSource {
public:
    // Null with `error` set when the file cannot be read; a file the browser
    // cannot decode fails later, through error().
    static std::unique_ptr<BrowserVideoSource> open(const std::string& path, std::string& error);
    ~BrowserVideoSource() override;
    BrowserVideoSource(const BrowserVideoSource&) = delete;
    BrowserVideoSource& operator=(const BrowserVideoSource&) = delete;

    bool ready() const override;
    int width() const override;
    int height() const override;
    // The element does not tell its rate; pictures come as it shows them.
    double frame_rate() const override { return kAssumedRate; }
    // The picture the element shows now, with its time over the loops; a
    // frame that already holds that picture is left as it is.
    bool next(VideoFrame& frame, int width, int height) override;
    const std::string& error() const override;

    static constexpr double kAssumedRate = 30;

private:
    explicit BrowserVideoSource(int element) : element_(element) {}

    int element_;
    mutable std::string error_;
};

}  // namespace wrapline
