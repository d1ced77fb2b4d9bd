#pragma once
// Where Java's native proxies land, and the registry of their handlers, which
// lives as long as the process: Java threads may call a proxy at any time.

#include <jni.h>

#include "engine/java/java_proxy_registry.h"

namespace wrapline {

JavaProxyRegistry& jni_proxy_registry();

// com.wrapline.host.NativeHandler.deliver(long peer, String method, Object[] args).
void JNICALL deliver_proxy_call(JNIEnv* env, jclass, jlong peer, jstring method, jobjectArray args);

}  // namespace wrapline
