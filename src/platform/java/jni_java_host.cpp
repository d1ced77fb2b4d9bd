/*
 * Runs Java operations over JNI and keeps the objects they return as global references in a table
 * indexed by the caller's handles. `start` joins the JVM, attaches the thread and opens the
 * session the other methods work through, so it must succeed before they are used; `stop` undoes
 * this. An operation that calls Java converts its names and arguments inside a local frame, calls
 * one static method of the bridge class, then returns the pending exception as its error or stores
 * the result.
 */
#include "platform/java/jni_java_host.h"

#include <optional>

#include "platform/files/install_layout.h"
#include "platform/java/jni_attachment.h"
#include "platform/java/jni_proxy_calls.h"
#include "platform/java/jni_session.h"
#include "platform/java/process_jvm.h"

namespace wrapline {

namespace {

class JniBackend : public JavaBackend {
public:
    explicit JniBackend(JvmSettings settings) : settings_(std::move(settings)) {}

    JavaError start() override {
        auto joined = join_process_jvm(settings_);
        if (auto* why = std::get_if<std::string>(&joined)) return *why;
        attachment_.emplace(std::get<JavaVM*>(joined));
        if (!attachment_->env()) {
            attachment_.reset();
            return std::string("cannot attach the bridge thread to the JVM");
        }
        // A join that succeeded has already stored the cache, so the pointer is not null here.
        session_.emplace(attachment_->env(), *process_jni_cache());
        return std::nullopt;
    }

    // References go first: `env()` reads the session, which in turn uses the attachment's env.
    // With an empty table `env()` is not called, so this also works after a failed start, when no
    // session exists.
    void stop() override {
        for (jobject object : objects_)
            if (object) env()->DeleteGlobalRef(object);
        objects_.clear();
        session_.reset();
        attachment_.reset();
    }

    JavaError static_field(uint32_t into, const std::string& class_name, const std::string& field) override {
        JniLocalFrame frame(env());
        jstring c = session_->text(class_name);
        // A null text means a Java exception is pending, and most JNI calls are forbidden then. So
        // each step runs only if the one before gave a value, and `keep` reports the exception.
        jstring f = c ? session_->text(field) : nullptr;
        jobject value = f ? env()->CallStaticObjectMethod(cache().bridge, cache().static_field, c, f) : nullptr;
        return keep(into, value);
    }

    JavaError create(uint32_t into, const std::string& class_name, const JavaArgs& args) override {
        JniLocalFrame frame(env());
        jstring c = session_->text(class_name);
        jobjectArray a = c ? arguments(args) : nullptr;
        jobject made = a ? env()->CallStaticObjectMethod(cache().bridge, cache().create, c, a) : nullptr;
        return keep(into, made);
    }

    JavaError call(uint32_t target, const std::string& method, const JavaArgs& args) override {
        JniLocalFrame frame(env());
        jstring m = session_->text(method);
        jobjectArray a = m ? arguments(args) : nullptr;
        if (a) env()->CallStaticVoidMethod(cache().bridge, cache().call, object(target), m, a);
        // Covers a failed conversion as well as an exception thrown by the call itself.
        return session_->take_exception();
    }

    JavaError call_object(uint32_t into, uint32_t target, const std::string& method, const JavaArgs& args) override {
        JniLocalFrame frame(env());
        jstring m = session_->text(method);
        jobjectArray a = m ? arguments(args) : nullptr;
        jobject result = a ? env()->CallStaticObjectMethod(cache().bridge, cache().call_object, object(target), m, a) : nullptr;
        return keep(into, result);
    }

    // Also true for an index that was released or lies past the table's end, not just for a stored
    // Java null.
    bool holds_null(uint32_t index) const override { return !object(index); }

    JavaError call_static(const std::string& class_name, const std::string& method, const JavaArgs& args) override {
        JniLocalFrame frame(env());
        jstring c = session_->text(class_name);
        jstring m = c ? session_->text(method) : nullptr;
        jobjectArray a = m ? arguments(args) : nullptr;
        if (a) env()->CallStaticVoidMethod(cache().bridge, cache().call_static, c, m, a);
        return session_->take_exception();
    }

    JavaError implement(uint32_t into, const std::string& interface_name, uint64_t peer) override {
        JniLocalFrame frame(env());
        jstring i = session_->text(interface_name);
        // Java carries `peer` as a signed long; `deliver_proxy_call` casts it back, so a value of
        // 2^63 or more turns negative on the way and returns unchanged.
        jobject proxy = i ? env()->CallStaticObjectMethod(cache().bridge, cache().implement, i, jlong(peer)) : nullptr;
        return keep(into, proxy);
    }

    void release(uint32_t index) override {
        if (index >= objects_.size() || !objects_[index]) return;
        env()->DeleteGlobalRef(objects_[index]);
        // The slot is emptied, not erased: other handles keep their index, and a second release
        // returns early.
        objects_[index] = nullptr;
    }

private:
    JNIEnv* env() const { return session_->env(); }
    const JniCache& cache() const { return session_->cache(); }

    jobject object(uint32_t index) const { return index < objects_.size() ? objects_[index] : nullptr; }

    jobjectArray arguments(const JavaArgs& args) {
        return session_->arguments(args, [&](JavaHandle h) { return object(h.index); });
    }

    // Stores a result under its handle, or says why there is none.
    JavaError keep(uint32_t into, jobject value) {
        // Comes first, so an error leaves the table as it was.
        if (JavaError error = session_->take_exception()) return error;
        // Indexes need not arrive in order: with 2 slots, `into` = 5 grows the table to 6 and
        // leaves slots 2 to 4 null.
        if (into >= objects_.size()) objects_.resize(into + 1, nullptr);
        // The local reference dies with the caller's frame, so the table needs a global one.
        objects_[into] = value ? env()->NewGlobalRef(value) : nullptr;
        return std::nullopt;
    }

    JvmSettings settings_;
    std::optional<JniAttachment> attachment_;
    std::optional<JniSession> session_;
    std::vector<jobject> objects_;  // global references by handle index; bridge thread only
};

}  // namespace

std::string JniHostOptions::default_java_jar() { return find_java_jar(program_folder()); }

std::unique_ptr<ThreadedJavaHost> make_jni_java_host(JniHostOptions options, MainThreadPoster main_thread) {
    // The archive is made for the shipped jar alone: a tester's plugin jar
    // before it (which has none) leaves the JVM without one.
    std::string archive = options.class_path.empty() ? std::string() : find_class_archive(options.class_path.front());
    // Moves the class path only after its first jar was read above.
    JvmSettings settings{std::move(options.class_path), std::move(options.properties), std::move(archive)};
    return std::make_unique<ThreadedJavaHost>(std::make_unique<JniBackend>(std::move(settings)), jni_proxy_registry(),
                                              std::move(main_thread), std::move(options.before_start));
}

}  // namespace wrapline
