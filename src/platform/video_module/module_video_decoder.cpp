/*
 * Defers loading the codec module until the first open, then passes every open to the decoder that
 * module made, or fails it with the stored load error.
 */
#include "platform/video_module/module_video_decoder.h"

#include "platform/files/install_layout.h"
#include "platform/files/module_function.h"

namespace wrapline {

ModuleVideoDecoder::ModuleVideoDecoder(std::string module_path) : module_path_(std::move(module_path)) {}

std::unique_ptr<VideoDecoder> ModuleVideoDecoder::make(Log&) { return std::make_unique<ModuleVideoDecoder>(); }

std::string ModuleVideoDecoder::default_module() { return find_video_module(program_folder()); }

void ModuleVideoDecoder::load() {
    using Make = VideoDecoder* (*)();
    auto make = reinterpret_cast<Make>(find_module_function(module_path_, "wrapline_make_video_decoder", "video", load_error_));
    if (make) decoder_.reset(make());
}

std::unique_ptr<VideoSource> ModuleVideoDecoder::open(const std::string& path, std::string& error) {
    // Concurrent first opens wait here until one load has finished. A failed load still counts as
    // done, so it is not retried.
    std::call_once(loaded_, [this] { load(); });
    if (!decoder_) {
        error = load_error_;
        return nullptr;
    }
    return decoder_->open(path, error);
}

}  // namespace wrapline
