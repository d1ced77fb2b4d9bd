#pragma once
// The app's video decoder: files opened as AvVideoSource.

#include <memory>

#include "engine/core/log.h"
#include "engine/video/video_decoder.h"

namespace wrapline {

class AvVideoDecoder : public VideoDecoder {
public:
    // The maker the app hands to every runtime.
    static std::unique_ptr<VideoDecoder> make(Log& log);

    std::unique_ptr<VideoSource> open(const std::string& path, std::string& error) override;
};

}  // namespace wrapline
