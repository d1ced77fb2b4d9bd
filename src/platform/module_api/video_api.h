#pragma once
// What the video module (libwrapline_video.so: the FFmpeg decoder, with the
// codec libraries) offers the program, which loads it with the first video
// (platform/modules/video_module.h): one maker of an engine decoder.

#include "engine/video/video_decoder.h"

namespace wrapline {

// The module's one symbol: a new decoder, safe from any thread.
inline constexpr const char* kVideoModuleEntry = "wrapline_make_video_decoder";

}  // namespace wrapline

extern "C" [[gnu::visibility("default")]] wrapline::VideoDecoder* wrapline_make_video_decoder();
