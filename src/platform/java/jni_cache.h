#pragma once
// The classes and methods the JNI host uses, looked up once when the JVM is
// joined and kept as global references for the life of the process.

#include <jni.h>

#include <string>

#include "engine/java/java_value.h"

namespace wrapline {

struct JniCache {
    jclass object = nullptr;
    jmethodID object_get_class = nullptr;
    jclass class_class = nullptr;
    jmethodID class_get_name = nullptr;
    jclass string = nullptr;
    jclass boolean = nullptr;
    jmethodID boolean_value_of = nullptr;
    jmethodID boolean_value = nullptr;
    jclass number = nullptr;
    jmethodID number_long_value = nullptr;
    jclass long_class = nullptr;
    jmethodID long_value_of = nullptr;
    jclass integer = nullptr;
    jclass short_class = nullptr;
    jclass byte_class = nullptr;
    jclass list = nullptr;
    jmethodID list_size = nullptr;
    jmethodID list_get = nullptr;
    jclass array_list = nullptr;
    jmethodID array_list_new = nullptr;
    jmethodID array_list_add = nullptr;

    // com.wrapline.host.Bridge, one static method per operation.
    jclass bridge = nullptr;
    jmethodID static_field = nullptr;
    jmethodID create = nullptr;
    jmethodID call = nullptr;
    jmethodID call_object = nullptr;
    jmethodID call_static = nullptr;
    jmethodID implement = nullptr;
    jmethodID describe = nullptr;
    jmethodID text = nullptr;
    jmethodID utf8 = nullptr;
    jmethodID text_of = nullptr;

    // Looks everything up and binds the proxies' native method; on failure
    // the error text, with the Java exception cleared.
    JavaError load(JNIEnv* env);
};

}  // namespace wrapline
