#pragma once
// The decoder of a runtime the app gave none (a unit test, a scene check):
// every file fails to open, so players show their placeholder.

#include "engine/video/video_decoder.h"

namespace wrapline {

class NoVideoDecoder : public VideoDecoder {
public:
    std::unique_ptr<VideoSource> open(const std::string& path, std::string& error) override;
};

}  // namespace wrapline
