#pragma once
// The one JVM of the process. A process can start a JVM once, ever, and never
// gets a second: the first host to ask starts it with its settings, every
// later one joins it, and nobody destroys it.

#include <jni.h>

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/java/jni_cache.h"

namespace wrapline {

struct JvmSettings {
    std::vector<std::string> class_path;  // jar files
    std::vector<std::string> properties;  // "name=value", for System.getProperty
    // A class-data archive of the first jar's classes, or empty. The JVM
    // checks it against the class path and its own build, and starts
    // without it when it does not match.
    std::string class_archive;
};

// The JVM, or why there is none. Blocks while the JVM starts (tens of ms):
// call it on a thread of your own.
std::variant<JavaVM*, std::string> join_process_jvm(const JvmSettings& settings);

// The classes looked up when the JVM was joined; null before that.
const JniCache* process_jni_cache();

// When this process's JVM began to start and when the bridge's classes were
// loaded, so the first call could go; unset until then, and for a JVM that
// was running already.
struct JvmStartTimes {
    std::chrono::steady_clock::time_point began, ready;
};
std::optional<JvmStartTimes> process_jvm_start_times();

}  // namespace wrapline
