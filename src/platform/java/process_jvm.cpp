#include "platform/java/process_jvm.h"

#include <atomic>
#include <filesystem>
#include <mutex>

#include "platform/java/jni_attachment.h"

namespace wrapline {

namespace {

// State of the process's JVM: process-wide because the JVM is. Never
// destroyed, as JVM threads outlive static destruction at exit.
struct ProcessJvm {
    std::mutex mutex;
    JavaVM* vm = nullptr;
    std::string failure;  // a JVM that started without our classes cannot be fixed
    std::atomic<const JniCache*> cache{nullptr};
    std::optional<JvmStartTimes> times;  // under the mutex
};

ProcessJvm& process() {
    static ProcessJvm* jvm = new ProcessJvm();
    return *jvm;
}

std::variant<JavaVM*, std::string> create_jvm(const JvmSettings& settings) {
    std::string class_path;
    for (const std::string& jar : settings.class_path) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(jar, ec)) return "no Java bridge jar at " + jar;
        if (!class_path.empty()) class_path += ':';
        class_path += jar;
    }
    std::vector<std::string> texts = {"-Djava.class.path=" + class_path,
                                      "-Xrs",  // SIGINT and SIGTERM stay the game's
                                      "-XX:+UseSerialGC", "-Djava.awt.headless=true",
                                      // The JVM's perf-data file is made with the process's
                                      // working folder moved away for a moment: the game's
                                      // relative paths (its content) would miss meanwhile.
                                      "-XX:-UsePerfData",
                                      // With -Xrs the JVM opens its attach socket at start,
                                      // in the shared temporary folder; a killed game would
                                      // leave it behind, and another user could attach.
                                      "-XX:+DisableAttachMechanism",
                                      // The Java side does little work after the start: the
                                      // quick compiler alone starts it a few ms sooner.
                                      "-XX:TieredStopAtLevel=1"};
    if (!settings.class_archive.empty()) {
        texts.push_back("-XX:SharedArchiveFile=" + settings.class_archive);
        // An archive that does not match is dropped with a warning on stdout,
        // which is the game's log: the start is just slower.
        texts.push_back("-Xlog:cds=off");
        texts.push_back("-Xlog:cds+dynamic=off");
    }
    for (const std::string& p : settings.properties) texts.push_back("-D" + p);
    std::vector<JavaVMOption> options(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = jint(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    const jint rc = JNI_CreateJavaVM(&vm, &env, &args);
    if (rc != JNI_OK) return "the JVM did not start (JNI error " + std::to_string(rc) + ")";
    return vm;
}

}  // namespace

std::variant<JavaVM*, std::string> join_process_jvm(const JvmSettings& settings) {
    ProcessJvm& p = process();
    std::lock_guard lock(p.mutex);
    if (p.vm) return p.vm;
    if (!p.failure.empty()) return p.failure;

    const auto began = std::chrono::steady_clock::now();
    JavaVM* vm = nullptr;
    jsize count = 0;
    bool created = false;
    if (JNI_GetCreatedJavaVMs(&vm, 1, &count) != JNI_OK || count == 0) {
        auto made = create_jvm(settings);
        if (auto* why = std::get_if<std::string>(&made)) {
            // A missing jar starts nothing, so a later host may still start it.
            if (!why->starts_with("no Java bridge jar")) p.failure = *why;
            return *why;
        }
        vm = std::get<JavaVM*>(made);
        created = true;
    }
    JavaError error;
    {
        JniAttachment attachment(vm);
        if (!attachment.env()) {
            error = "cannot attach to the JVM";
        } else {
            auto* cache = new JniCache();
            error = cache->load(attachment.env());
            if (error)
                delete cache;
            else
                p.cache.store(cache);
        }
    }
    // The starting thread leaves like any other; it attaches again as a daemon.
    if (created) vm->DetachCurrentThread();
    if (error) {
        p.failure = *error;
        return *error;
    }
    p.vm = vm;
    if (created) p.times = JvmStartTimes{began, std::chrono::steady_clock::now()};
    return vm;
}

const JniCache* process_jni_cache() { return process().cache.load(); }

std::optional<JvmStartTimes> process_jvm_start_times() {
    ProcessJvm& p = process();
    std::lock_guard lock(p.mutex);
    return p.times;
}

}  // namespace wrapline
