#pragma once
// The Java host over the process's JVM. Its bridge thread starts the JVM (or
// joins the one already running) as soon as the host is made, while the game
// draws its first frames; calls made meanwhile wait on that thread, not on
// the caller's.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/main_thread_poster.h"
#include "engine/java/threaded_java_host.h"

namespace wrapline {

struct JniHostOptions {
    // The Java side's jars. The JVM starts once per process, so the first
    // host's class path and properties hold for every later one.
    std::vector<std::string> class_path = {default_java_jar()};
    // "name=value" system properties, e.g. where the plugin reads its configuration.
    std::vector<std::string> properties;
    // Runs on the bridge thread before the JVM is joined (lets a test hold it).
    std::function<void()> before_start;

    static std::string default_java_jar();
};

std::unique_ptr<ThreadedJavaHost> make_jni_java_host(JniHostOptions options, MainThreadPoster main_thread);

}  // namespace wrapline
