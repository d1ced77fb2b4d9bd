#pragma once
// Hosts over the process's JVM with the Java side's jar and the tests' relay.

#include <functional>
#include <memory>

#include "platform/java/jni_java_host.h"

namespace wrapline::testing {

struct JniWorld {
    std::unique_ptr<ThreadedJavaHost> make_host(MainThreadPoster main, std::function<void()> before_start) {
        JniHostOptions options;
        options.class_path = {WRAPLINE_JAVA_JAR, WRAPLINE_JAVA_TEST_JAR};
        options.before_start = std::move(before_start);
        return make_jni_java_host(std::move(options), std::move(main));
    }
};

}  // namespace wrapline::testing
