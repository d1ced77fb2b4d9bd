/*
 * Forwards each open to a decoder that the video module's entry function makes; finding the
 * module, calling that function and storing the result happen in one step.
 */
#include "platform/modules/video_module.h"

#include "platform/files/install_layout.h"
#include "platform/module_api/video_api.h"
#include "platform/modules/module_file.h"
#include "platform/modules/module_function.h"

namespace wrapline {

VideoModule::VideoModule(std::string module_path) : module_path_(std::move(module_path)) {}

std::unique_ptr<VideoDecoder> VideoModule::make(Log&) { return std::make_unique<VideoModule>(); }

std::string VideoModule::default_module() { return find_module(program_folder(), "video"); }

void VideoModule::load() {
    using Make = VideoDecoder* (*)();
    if (module_path_.empty()) module_path_ = default_module();
    auto make = reinterpret_cast<Make>(find_module_function(module_path_, kVideoModuleEntry, "video", load_error_));
    if (make) decoder_.reset(make());
}

std::unique_ptr<VideoSource> VideoModule::open(const std::string& path, std::string& error) {
    // Callers arriving during load() wait for it, so decoder_ and load_error_ are settled before
    // anyone reads them. A failed load is not tried again.
    std::call_once(loaded_, [this] { load(); });
    if (!decoder_) {
        error = load_error_;
        return nullptr;
    }
    return decoder_->open(path, error);
}

}  // namespace wrapline
