#pragma once
// JNI calls of one attached thread: texts both ways (as UTF-8, not JNI's
// modified UTF-8), argument arrays, copies of proxy arguments, and pending
// exceptions turned into error texts. A helper that meets a Java exception
// returns null and leaves it pending for `take_exception`.

#include <jni.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/java/java_value.h"
#include "platform/java/jni_cache.h"

namespace wrapline {

class JniSession {
public:
    JniSession(JNIEnv* env, const JniCache& cache) : env_(env), cache_(cache) {}

    JNIEnv* env() const { return env_; }
    const JniCache& cache() const { return cache_; }

    jstring text(const std::string& utf8);
    std::optional<std::string> utf8(jstring text);
    // The arguments as an Object[]: handles through `object_of`, flags as
    // Boolean, integers as Long, lists of texts as ArrayList.
    jobjectArray arguments(const JavaArgs& args, const std::function<jobject(JavaHandle)>& object_of);
    // A proxy argument copied out; never leaves an exception pending.
    JavaValue copy(jobject value);

    // The pending exception's error text, cleared; empty when none is pending.
    JavaError take_exception();

private:
    bool is(jobject value, jclass c) const { return env_->IsInstanceOf(value, c); }
    std::optional<std::vector<std::string>> texts_of(jobject list);
    std::string class_name_of(jobject value);

    JNIEnv* env_;
    const JniCache& cache_;
};

// Pops every local reference made inside it: a bridge thread stays attached
// for its whole life, so its local references would otherwise pile up.
class JniLocalFrame {
public:
    explicit JniLocalFrame(JNIEnv* env, jint capacity = 32) : env_(env) { pushed_ = env->PushLocalFrame(capacity) == 0; }
    ~JniLocalFrame() {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    JniLocalFrame(const JniLocalFrame&) = delete;
    JniLocalFrame& operator=(const JniLocalFrame&) = delete;
    bool pushed() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_ = false;
};

}  // namespace wrapline
