/*
 * Gives the current thread a JNIEnv for the guard's lifetime, detaching at the end only if the
 * constructor did the attaching, so a nested guard leaves the outer attachment alone.
 */
#include "platform/java/jni_attachment.h"

namespace wrapline {

JniAttachment::JniAttachment(JavaVM* vm) : vm_(vm) {
    void* env = nullptr;
    if (vm_->GetEnv(&env, JNI_VERSION_1_8) == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);  // already attached: whoever did detaches
        return;
    }
    if (vm_->AttachCurrentThreadAsDaemon(&env, nullptr) == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
        attached_here_ = true;
    }
}

JniAttachment::~JniAttachment() {
    if (attached_here_) vm_->DetachCurrentThread();
}

}  // namespace wrapline
