#pragma once
// Attaches the calling thread to the JVM (as a daemon, so it never keeps the
// JVM up) and detaches it again when the guard ends, whatever happened
// between: a thread that ends attached leaves the JVM waiting for it.

#include <jni.h>

namespace wrapline {

class JniAttachment {
public:
    explicit JniAttachment(JavaVM* vm);
    ~JniAttachment();
    JniAttachment(const JniAttachment&) = delete;
    JniAttachment& operator=(const JniAttachment&) = delete;

    // Null when the thread could not be attached.
    JNIEnv* env() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_here_ = false;
};

}  // namespace wrapline
