#include "platform/video/av_video_decoder.h"

extern "C" {
#include <libavutil/log.h>
}

#include "platform/video/av_video_source.h"

namespace wrapline {

// Set here, on the thread that makes the runtime, never from the workers that open files.
AvVideoDecoder::AvVideoDecoder() { av_log_set_level(AV_LOG_QUIET); }

std::unique_ptr<VideoDecoder> AvVideoDecoder::make(Log&) { return std::make_unique<AvVideoDecoder>(); }

std::unique_ptr<VideoSource> AvVideoDecoder::open(const std::string& path, std::string& error) {
    return AvVideoSource::open(path, error);
}

}  // namespace wrapline
