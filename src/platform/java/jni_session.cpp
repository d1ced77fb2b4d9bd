/*
 * Converts between C++ values and Java objects on one thread's JNIEnv, and turns pending Java
 * exceptions into text. Strings cross as UTF-8 byte arrays through the bridge's text and utf8
 * methods, which the other conversions build on. The conversions towards Java signal failure with
 * null and leave the exception pending, so the caller has to collect it with take_exception; copy
 * clears whatever its own reading raised.
 */
#include "platform/java/jni_session.h"

namespace wrapline {

// NewStringUTF would expect JNI's modified UTF-8, which encodes NUL and characters beyond U+FFFF
// differently, so plain UTF-8 goes over as bytes.
jstring JniSession::text(const std::string& utf8) {
    jbyteArray bytes = env_->NewByteArray(jsize(utf8.size()));
    if (!bytes) return nullptr;
    env_->SetByteArrayRegion(bytes, 0, jsize(utf8.size()), reinterpret_cast<const jbyte*>(utf8.data()));
    auto out = static_cast<jstring>(env_->CallStaticObjectMethod(cache_.bridge, cache_.text, bytes));
    env_->DeleteLocalRef(bytes);
    return env_->ExceptionCheck() ? nullptr : out;
}

// A null Java string reads as empty text; nullopt means the conversion failed.
std::optional<std::string> JniSession::utf8(jstring text) {
    if (!text) return std::string();
    auto bytes = static_cast<jbyteArray>(env_->CallStaticObjectMethod(cache_.bridge, cache_.utf8, text));
    if (env_->ExceptionCheck() || !bytes) return std::nullopt;
    std::string out(size_t(env_->GetArrayLength(bytes)), '\0');
    env_->GetByteArrayRegion(bytes, 0, jsize(out.size()), reinterpret_cast<jbyte*>(out.data()));
    env_->DeleteLocalRef(bytes);
    return out;
}

jobjectArray JniSession::arguments(const JavaArgs& args, const std::function<jobject(JavaHandle)>& object_of) {
    jobjectArray array = env_->NewObjectArray(jsize(args.size()), cache_.object, nullptr);
    if (!array) return nullptr;
    for (size_t i = 0; i < args.size(); ++i) {
        const JavaArg& arg = args[i];
        jobject value = nullptr;
        bool local = true;
        if (auto* handle = std::get_if<JavaHandle>(&arg)) {
            value = object_of(*handle);
            // This reference belongs to the caller, so it must not be deleted below as a local
            // one.
            local = false;
        } else if (auto* s = std::get_if<std::string>(&arg)) {
            value = text(*s);
        } else if (auto* flag = std::get_if<bool>(&arg)) {
            value = env_->CallStaticObjectMethod(cache_.boolean, cache_.boolean_value_of, jboolean(*flag));
        } else if (auto* integer = std::get_if<int64_t>(&arg)) {
            value = env_->CallStaticObjectMethod(cache_.long_class, cache_.long_value_of, jlong(*integer));
        } else {
            const auto& items = std::get<std::vector<std::string>>(arg);
            value = env_->NewObject(cache_.array_list, cache_.array_list_new, jint(items.size()));
            // The loop ends at the first failed item with its exception pending, and the check
            // after the branches then gives up the whole array.
            for (size_t k = 0; value && k < items.size() && !env_->ExceptionCheck(); ++k) {
                jstring item = text(items[k]);
                if (!item) break;
                env_->CallBooleanMethod(value, cache_.array_list_add, item);
                env_->DeleteLocalRef(item);
            }
        }
        if (env_->ExceptionCheck()) return nullptr;
        env_->SetObjectArrayElement(array, jsize(i), value);
        // Freed at each step so a long argument list does not pile up local references.
        if (local && value) env_->DeleteLocalRef(value);
    }
    return array;
}

JavaError JniSession::take_exception() {
    if (!env_->ExceptionCheck()) return std::nullopt;
    jthrowable thrown = env_->ExceptionOccurred();
    // Cleared before describe is called, since Java methods must not be called with an exception
    // pending; thrown still holds the object.
    env_->ExceptionClear();
    auto described = static_cast<jstring>(env_->CallStaticObjectMethod(cache_.bridge, cache_.describe, thrown));
    std::optional<std::string> text = env_->ExceptionCheck() ? std::nullopt : utf8(described);
    // describe or utf8 may have thrown in turn; the fallback text covers that.
    env_->ExceptionClear();
    env_->DeleteLocalRef(thrown);
    if (described) env_->DeleteLocalRef(described);
    return text ? *text : std::string("a Java exception that could not be described");
}

std::string JniSession::class_name_of(jobject value) {
    jobject c = env_->CallObjectMethod(value, cache_.object_get_class);
    if (env_->ExceptionCheck() || !c) return "?";
    auto name = static_cast<jstring>(env_->CallObjectMethod(c, cache_.class_get_name));
    std::optional<std::string> out = env_->ExceptionCheck() ? std::nullopt : utf8(name);
    env_->DeleteLocalRef(c);
    if (name) env_->DeleteLocalRef(name);
    return out ? *out : "?";
}

// Accepts only a list made up wholly of strings: ["a", 3] gives nullopt at the second item, while
// an empty list gives an empty vector.
std::optional<std::vector<std::string>> JniSession::texts_of(jobject list) {
    const jint size = env_->CallIntMethod(list, cache_.list_size);
    if (env_->ExceptionCheck()) return std::nullopt;
    std::vector<std::string> out;
    for (jint i = 0; i < size; ++i) {
        jobject item = env_->CallObjectMethod(list, cache_.list_get, i);
        if (env_->ExceptionCheck() || !item || !is(item, cache_.string)) return std::nullopt;
        std::optional<std::string> text = utf8(static_cast<jstring>(item));
        env_->DeleteLocalRef(item);
        if (!text) return std::nullopt;
        out.push_back(std::move(*text));
    }
    return out;
}

// Turns a value into a copy that needs no Java reference, leaving no exception of its own pending.
// Null, and a string that cannot be read, become monostate.
JavaValue JniSession::copy(jobject value) {
    JavaValue out = std::monostate{};
    if (!value) return out;
    if (is(value, cache_.string)) {
        if (auto text = utf8(static_cast<jstring>(value))) out = std::move(*text);
    } else if (is(value, cache_.boolean)) {
        out = bool(env_->CallBooleanMethod(value, cache_.boolean_value));
    } else if (is(value, cache_.long_class) || is(value, cache_.integer) || is(value, cache_.short_class) ||
               is(value, cache_.byte_class)) {
        // longValue widens all four types, so a Short 7 becomes int64_t 7; a Double matches none
        // of them and takes the text form below.
        out = int64_t(env_->CallLongMethod(value, cache_.number_long_value));
    } else if (std::optional<std::vector<std::string>> items;
               is(value, cache_.list) && (items = texts_of(value))) {
        out = JavaTextList{std::move(*items), class_name_of(value)};
    } else {
        env_->ExceptionClear();  // a list that held something other than texts
        auto text = static_cast<jstring>(env_->CallStaticObjectMethod(cache_.bridge, cache_.text_of, value));
        std::optional<std::string> form = env_->ExceptionCheck() ? std::nullopt : utf8(text);
        if (text) env_->DeleteLocalRef(text);
        env_->ExceptionClear();
        out = JavaObjectText{form ? *form : "?", class_name_of(value)};
    }
    env_->ExceptionClear();
    return out;
}

}  // namespace wrapline
