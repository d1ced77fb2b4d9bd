#pragma once
// What crosses the Java bridge: the arguments a call hands to Java, and the
// arguments of a proxy call copied out of Java into C++ values.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/java/java_handle.h"

namespace wrapline {

// One argument of a Java call: an object (a null handle is Java's null), a
// text, a flag, an integer or a list of texts.
using JavaArg = std::variant<JavaHandle, std::string, bool, int64_t, std::vector<std::string>>;
using JavaArgs = std::vector<JavaArg>;

// A list of texts as Java handed it, with the list's own class.
struct JavaTextList {
    std::vector<std::string> items;
    std::string class_name;  // "java.util.ArrayList"
    friend bool operator==(const JavaTextList&, const JavaTextList&) = default;
};

// Any other object, by its toString() and its class.
struct JavaObjectText {
    std::string text;
    std::string class_name;
    friend bool operator==(const JavaObjectText&, const JavaObjectText&) = default;
};

// One argument of a proxy call: null, a text, a flag, an integer, a list of
// texts or another object.
using JavaValue = std::variant<std::monostate, std::string, bool, int64_t, JavaTextList, JavaObjectText>;

// A call from Java on a native proxy: the interface method's name and its
// arguments, copied.
struct JavaProxyCall {
    std::string method;
    std::vector<JavaValue> args;
};

// Empty when a bridge operation succeeded, its error text otherwise.
using JavaError = std::optional<std::string>;

}  // namespace wrapline
