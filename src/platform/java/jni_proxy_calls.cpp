#include "platform/java/jni_proxy_calls.h"

#include "platform/java/jni_session.h"
#include "platform/java/process_jvm.h"

namespace wrapline {

JavaProxyRegistry& jni_proxy_registry() {
    // Never destroyed: a JVM thread may still deliver while the process exits.
    static JavaProxyRegistry* registry = new JavaProxyRegistry();
    return *registry;
}

void JNICALL deliver_proxy_call(JNIEnv* env, jclass, jlong peer, jstring method, jobjectArray args) {
    try {
        const JniCache* cache = process_jni_cache();
        if (!cache) return;
        JniSession session(env, *cache);
        JavaProxyCall call;
        call.method = session.utf8(method).value_or("?");
        const jsize count = args ? env->GetArrayLength(args) : 0;
        for (jsize i = 0; i < count; ++i) {
            jobject arg = env->GetObjectArrayElement(args, i);
            call.args.push_back(session.copy(arg));
            if (arg) env->DeleteLocalRef(arg);
        }
        env->ExceptionClear();  // the plugin's thread carries on whatever the copy met
        jni_proxy_registry().invoke(uint64_t(peer), call);
    } catch (...) {
        // Nothing may unwind into Java's frames.
    }
}

}  // namespace wrapline
