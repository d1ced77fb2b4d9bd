/*
 * Fails every open with null and a reason that VideoStream passes on.
 */
#include "engine/video/no_video_decoder.h"

namespace wrapline {

std::unique_ptr<VideoSource> NoVideoDecoder::open(const std::string&, std::string& error) {
    error = "no video decoder in this runtime";
    return nullptr;
}

}  // namespace wrapline
