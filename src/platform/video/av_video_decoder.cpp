#include "platform/video/av_video_decoder.h"

#include "platform/video/av_video_source.h"

namespace wrapline {

std::unique_ptr<VideoDecoder> AvVideoDecoder::make(Log&) { return std::make_unique<AvVideoDecoder>(); }

std::unique_ptr<VideoSource> AvVideoDecoder::open(const std::string& path, std::string& error) {
    return AvVideoSource::open(path, error);
}

}  // namespace wrapline
