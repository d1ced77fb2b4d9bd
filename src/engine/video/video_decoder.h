#pragma once
// Opens video files: the service the platform implements with a real codec
// library. It may be called from any thread.

#include <memory>
#include <string>

#include "engine/video/video_source.h"

namespace wrapline {

class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;
    // The file at `path` (a full path on the machine), or null with `error` set.
    virtual std::unique_ptr<VideoSource> open(const std::string& path, std::string& error) = 0;
};

}  // namespace wrapline
