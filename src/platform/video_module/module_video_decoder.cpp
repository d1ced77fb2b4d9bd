#include "platform/video_module/module_video_decoder.h"

#include <dlfcn.h>

#include "platform/files/install_layout.h"

namespace wrapline {

ModuleVideoDecoder::ModuleVideoDecoder(std::string module_path) : module_path_(std::move(module_path)) {}

std::unique_ptr<VideoDecoder> ModuleVideoDecoder::make(Log&) { return std::make_unique<ModuleVideoDecoder>(); }

std::string ModuleVideoDecoder::default_module() { return find_video_module(program_folder()); }

void ModuleVideoDecoder::load() {
    // dlopen("") would hand back the program itself.
    if (module_path_.empty()) {
        load_error_ = "no video module beside the program";
        return;
    }
    void* module = dlopen(module_path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        load_error_ = "no video module at " + module_path_ + ": " + (why ? why : "it did not load");
        return;
    }
    using Make = VideoDecoder* (*)();
    auto make = reinterpret_cast<Make>(dlsym(module, "wrapline_make_video_decoder"));
    if (!make) {
        load_error_ = "the video module " + module_path_ + " has no decoder";
        return;
    }
    decoder_.reset(make());
}

std::unique_ptr<VideoSource> ModuleVideoDecoder::open(const std::string& path, std::string& error) {
    std::call_once(loaded_, [this] { load(); });
    if (!decoder_) {
        error = load_error_;
        return nullptr;
    }
    return decoder_->open(path, error);
}

}  // namespace wrapline
