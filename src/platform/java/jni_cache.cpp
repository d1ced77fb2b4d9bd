/*
 * Resolves the JDK and bridge classes and the method IDs that the JNI calls rely on, then binds
 * the native method behind Java's proxies. A Finder takes the lookups in order and does no more
 * work after the first miss, so load can list them without a check after each one. It tests for a
 * miss twice, once after the JDK names and once after the bridge names, to tell a deficient JVM
 * from a wrong class path.
 */
#include "platform/java/jni_cache.h"

#include <cstddef>

#include "platform/java/jni_proxy_calls.h"

namespace wrapline {

namespace {

// Looks up one class or member; `missing` keeps the first name not found.
class Finder {
public:
    explicit Finder(JNIEnv* env) : env_(env) {}

    // Returns a global reference, since the local one from FindClass dies with the native frame
    // and method IDs stay valid only while their class is loaded. After an earlier miss it does
    // nothing, so the first missing name is kept.
    jclass cls(const char* name) {
        if (!missing_.empty()) return nullptr;
        jclass local = env_->FindClass(name);
        if (!local) return fail(name);
        auto global = static_cast<jclass>(env_->NewGlobalRef(local));
        env_->DeleteLocalRef(local);
        return global;
    }
    // A null class is passed over without a lookup. The signature must match exactly, return type
    // included, or the method is not found.
    jmethodID method(jclass c, const char* name, const char* signature) {
        if (!missing_.empty() || !c) return nullptr;
        jmethodID id = env_->GetMethodID(c, name, signature);
        return id ? id : fail(name);
    }
    jmethodID static_method(jclass c, const char* name, const char* signature) {
        if (!missing_.empty() || !c) return nullptr;
        jmethodID id = env_->GetStaticMethodID(c, name, signature);
        return id ? id : fail(name);
    }
    const std::string& missing() const { return missing_; }

private:
    // Returning nullptr_t lets the jclass and the jmethodID lookups both return it directly. The
    // pending NoClassDefFoundError or NoSuchMethodError is cleared because most JNI calls are not
    // allowed while one is pending.
    std::nullptr_t fail(const char* name) {
        env_->ExceptionClear();
        missing_ = name;
        return nullptr;
    }
    JNIEnv* env_;
    std::string missing_;
};

}  // namespace

JavaError JniCache::load(JNIEnv* env) {
    Finder f(env);
    object = f.cls("java/lang/Object");
    object_get_class = f.method(object, "getClass", "()Ljava/lang/Class;");
    class_class = f.cls("java/lang/Class");
    class_get_name = f.method(class_class, "getName", "()Ljava/lang/String;");
    string = f.cls("java/lang/String");
    boolean = f.cls("java/lang/Boolean");
    boolean_value_of = f.static_method(boolean, "valueOf", "(Z)Ljava/lang/Boolean;");
    boolean_value = f.method(boolean, "booleanValue", "()Z");
    number = f.cls("java/lang/Number");
    number_long_value = f.method(number, "longValue", "()J");
    long_class = f.cls("java/lang/Long");
    long_value_of = f.static_method(long_class, "valueOf", "(J)Ljava/lang/Long;");
    integer = f.cls("java/lang/Integer");
    short_class = f.cls("java/lang/Short");
    byte_class = f.cls("java/lang/Byte");
    list = f.cls("java/util/List");
    list_size = f.method(list, "size", "()I");
    list_get = f.method(list, "get", "(I)Ljava/lang/Object;");
    array_list = f.cls("java/util/ArrayList");
    array_list_new = f.method(array_list, "<init>", "(I)V");
    array_list_add = f.method(array_list, "add", "(Ljava/lang/Object;)Z");
    if (!f.missing().empty()) return "the JVM lacks " + f.missing();

    bridge = f.cls("com/wrapline/host/Bridge");
    static_field = f.static_method(bridge, "staticField", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/Object;");
    create = f.static_method(bridge, "create", "(Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;");
    call = f.static_method(bridge, "call", "(Ljava/lang/Object;Ljava/lang/String;[Ljava/lang/Object;)V");
    call_object = f.static_method(bridge, "callObject",
                                  "(Ljava/lang/Object;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;");
    call_static = f.static_method(bridge, "callStatic", "(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/Object;)V");
    implement = f.static_method(bridge, "implement", "(Ljava/lang/String;J)Ljava/lang/Object;");
    describe = f.static_method(bridge, "describe", "(Ljava/lang/Throwable;)Ljava/lang/String;");
    text = f.static_method(bridge, "text", "([B)Ljava/lang/String;");
    utf8 = f.static_method(bridge, "utf8", "(Ljava/lang/String;)[B");
    text_of = f.static_method(bridge, "textOf", "(Ljava/lang/Object;)Ljava/lang/String;");
    // Looked up last, so it is null whenever the check below returns.
    jclass handler = f.cls("com/wrapline/host/NativeHandler");
    if (!f.missing().empty()) return "the Java bridge classes are not on the class path (missing " + f.missing() + ")";

    // The J, String and Object[] of the descriptor have to line up with the jlong, jstring and
    // jobjectArray parameters of deliver_proxy_call, as the function pointer itself carries no
    // types.
    JNINativeMethod deliver{const_cast<char*>("deliver"), const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
                            reinterpret_cast<void*>(&deliver_proxy_call)};
    const jint bound = env->RegisterNatives(handler, &deliver, 1);
    // The class is needed only for the binding, so no field keeps it.
    env->DeleteGlobalRef(handler);
    if (bound != JNI_OK) {
        env->ExceptionClear();
        return std::string("cannot bind the native proxy calls");
    }
    return std::nullopt;
}

}  // namespace wrapline
