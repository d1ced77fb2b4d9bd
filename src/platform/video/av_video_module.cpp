// The entry of the video module: the FFmpeg decoder built as a library of its
// own, which the game loads the first time it opens a video
// (platform/modules/video_module.h), so the codec libraries stay out of its start.
#include "platform/module_api/video_api.h"
#include "platform/video/av_video_decoder.h"

extern "C" wrapline::VideoDecoder* wrapline_make_video_decoder() { return new wrapline::AvVideoDecoder(); }
