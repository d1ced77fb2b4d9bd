/*
 * Gives the runtime a JNI Java host, passing the configuration's absolute path as a property and
 * the main thread's poster for work that has to run there.
 */
#include "app/java_start.h"

#include <filesystem>

#include "engine/runtime.h"
#include "platform/java/jni_java_host.h"

namespace wrapline {

void start_java_host(Runtime& rt) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path config = fs::absolute(fs::path(rt.options().content_dir) / "remote-config.json", ec);
    JniHostOptions options;
    options.properties.push_back("wrapline.plugin.config=" + config.string());
    rt.set_java(make_jni_java_host(std::move(options), rt.main_thread().poster()));
}

}  // namespace wrapline
