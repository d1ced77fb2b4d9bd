#pragma once
// The app's video decoder: the FFmpeg one, in the video module
// (libwrapline_video.so) loaded the first time a video is opened. Linking the
// codec libraries into the game would load them (over a hundred libraries,
// tens of milliseconds) before its first frame; the promotion videos are
// needed seconds later, in the start menu. A module that does not load fails
// every open with the reason, so a player shows its placeholder. Safe from
// any thread, like every decoder.

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/video/video_decoder.h"

namespace wrapline {

class VideoModule : public VideoDecoder {
public:
    // An empty path: the default module, found at the first open (most runtimes never play one).
    explicit VideoModule(std::string module_path = {});
    // The maker the app hands to every runtime.
    static std::unique_ptr<VideoDecoder> make(Log& log);
    // The module beside the program (installed or in the build tree).
    static std::string default_module();

    std::unique_ptr<VideoSource> open(const std::string& path, std::string& error) override;

private:
    void load();

    std::string module_path_;  // set once, in load()
    std::once_flag loaded_;
    // The module's decoder; null when it did not load. The module stays
    // loaded for the process: sources made by it may outlive this decoder.
    std::unique_ptr<VideoDecoder> decoder_;
    std::string load_error_;
};

}  // namespace wrapline
