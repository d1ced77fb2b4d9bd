#pragma once
// C++ objects standing in for Java ones, for hosts that run no JVM. Each has a
// Java class name and public methods by name, chosen like Java's: by argument
// count, then by kind.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/java/java_value.h"

namespace wrapline {

class InProcessObject;
// Shared the way Java's collector keeps an object while anything refers to
// it: a stand-in plugin keeps its listener after the host let go of it.
using InProcessRef = std::shared_ptr<InProcessObject>;
// One argument: an object (null allowed), a text, a flag, an integer, a list of texts.
using InProcessArg = std::variant<InProcessRef, std::string, bool, int64_t, std::vector<std::string>>;
using InProcessArgs = std::vector<InProcessArg>;

// What a parameter takes: Object any object or null, Any every argument
// (Java's Object parameter, which boxes texts, flags and numbers too).
enum class InProcessKind { Object, Text, Flag, Integer, TextList, Any };

template <class Body>
struct InProcessOverload {
    std::string name;  // empty for constructors
    std::vector<InProcessKind> params;
    Body body;
};

// A body fails the way Java code does, by throwing: the what() text is the
// exception's text form ("java.lang.IllegalArgumentException: no url").
using InProcessMethod = std::function<void(const InProcessArgs&)>;
// A method that returns an object (null allowed), and a constructor.
using InProcessFunction = std::function<InProcessRef(const InProcessArgs&)>;
using InProcessConstructor = InProcessFunction;

// "(text, flag)", as the JNI host names argument kinds.
std::string in_process_kinds_text(const InProcessArgs& args);

// The overload of `name` taking `args`, or why there is none ("no method
// getData with 3 arguments in com.x.Y"). `what` is "method" or "constructor".
// Runs a method body; an exception becomes "<what> threw <its text>".
JavaError run_body(const std::string& what, const std::function<void()>& body);

template <class Body>
std::variant<const InProcessOverload<Body>*, std::string> find_overload(
    const std::vector<InProcessOverload<Body>>& overloads, const std::string& name, const InProcessArgs& args,
    const std::string& class_name);

class InProcessObject {
public:
    explicit InProcessObject(std::string class_name) : class_name_(std::move(class_name)) {}
    virtual ~InProcessObject() = default;
    InProcessObject(const InProcessObject&) = delete;
    InProcessObject& operator=(const InProcessObject&) = delete;

    const std::string& class_name() const { return class_name_; }
    // Java's toString(): "com.x.Y@1f" unless the class says otherwise.
    virtual std::string text() const;
    // A public method on the calling thread; an error text when none takes
    // these arguments or the method fails. `result` gets what it returned
    // (null for a void method).
    virtual JavaError call_returning(const std::string& method, const InProcessArgs& args, InProcessRef& result);
    // The same, its result dropped.
    JavaError call(const std::string& method, const InProcessArgs& args) {
        InProcessRef dropped;
        return call_returning(method, args, dropped);
    }

protected:
    // Methods are defined in the constructor, before anything can call them.
    void define_method(std::string name, std::vector<InProcessKind> params, InProcessMethod body);
    void define_function(std::string name, std::vector<InProcessKind> params, InProcessFunction body);

private:
    std::string class_name_;
    std::vector<InProcessOverload<InProcessFunction>> methods_;
};

}  // namespace wrapline
