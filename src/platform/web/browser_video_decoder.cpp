/*
 * Hands each path to BrowserVideoSource::open and returns its source, or null with the error set.
 */
#include "platform/web/browser_video_decoder.h"

#include "platform/web/browser_video_source.h"

namespace wrapline {

std::unique_ptr<VideoSource> BrowserVideoDecoder::open(const std::string& path, std::string& error) {
    return BrowserVideoSource::open(path, error);
}

}  // namespace wrapline
