#pragma once
// Videos in a page, decoded by the browser's own video element: the page
// needs no codec of its own in its download, and the browser decodes in its
// optimised code, in the background.

#include "engine/video/video_decoder.h"

namespace wrapline {

class BrowserVideoDecoder : public VideoDecoder {
public:
    // `path` is a file of the page's file system (the data folder's cached videos).
    std::unique_ptr<VideoSource> open(const std::string& path, std::string& error) override;
};

}  // namespace wrapline
