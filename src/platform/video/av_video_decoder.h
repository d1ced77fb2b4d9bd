#pragma once
// The app's video decoder: files opened as AvVideoSource, from any thread.
// Making one silences the libraries' own messages, which would go straight
// to stderr (a line per damaged packet); errors come back as texts instead.

#include <memory>

#include "engine/core/log.h"
#include "engine/video/video_decoder.h"

namespace wrapline {

class AvVideoDecoder : public VideoDecoder {
public:
    AvVideoDecoder();
    // The maker the app hands to every runtime.
    static std::unique_ptr<VideoDecoder> make(Log& log);

    std::unique_ptr<VideoSource> open(const std::string& path, std::string& error) override;
};

}  // namespace wrapline
