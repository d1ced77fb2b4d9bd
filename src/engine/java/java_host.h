#pragma once
// The bridge to a Java runtime, as the game's plugin code uses it: read a
// static object field, create an object, call a method (dropping its result,
// or keeping the object it returns), implement a Java interface by a native
// proxy, release a handle.
//
// Every operation returns at once: the host performs it later, in call order,
// on a thread of its own, and hands its outcome to `done` (when given) on the
// main thread, through the main-thread queue. A handle is usable at once as
// the target or an argument of later calls; if the operation that made it
// failed, those calls fail too, naming the first error.

#include <functional>
#include <string>

#include "engine/java/java_handle.h"
#include "engine/java/java_value.h"

namespace wrapline {

// Runs on the main thread with no error, or the error text.
using JavaDone = std::function<void(JavaError error)>;

// Runs on the main thread after an object-returning call: the error text, or
// none and the result's handle, the null (empty) handle when Java returned null.
using JavaObjectDone = std::function<void(JavaError error, JavaHandle result)>;

// Runs on the Java thread that called the proxy. It must not touch game state:
// hand the call over to the main thread instead.
using JavaProxyHandler = std::function<void(const JavaProxyCall& call)>;

// Runs at once on the thread that finds a call failed (the bridge thread, or
// the caller's when there is no bridge), before `done` is handed over. A
// caller whose answer is awaited through a hand-over ticket settles the
// ticket here: a virtual-clock frame waits for a due ticket before it runs
// any `done`. It must not touch game state either.
using JavaFailedNow = std::function<void(const std::string& error)>;

class JavaHost {
public:
    virtual ~JavaHost() = default;

    // The value of a static object field, e.g. the current activity.
    virtual JavaHandle static_field(const std::string& class_name, const std::string& field, JavaDone done = {}) = 0;
    // A new object of the class, by the public constructor that takes these
    // arguments (by count, then by kind).
    virtual JavaHandle create(const std::string& class_name, JavaArgs args, JavaDone done = {}) = 0;
    // A public method of the target, chosen like a constructor; its result is dropped.
    virtual void call(JavaHandle target, const std::string& method, JavaArgs args, JavaDone done = {},
                      JavaFailedNow failed_now = {}) = 0;
    // A public method whose result, an object or null, is kept under the
    // returned handle: usable at once like any other (a call on a null result
    // fails with "... on null"), and released by the caller whatever came of it.
    virtual JavaHandle call_object(JavaHandle target, const std::string& method, JavaArgs args,
                                   JavaObjectDone done = {}) = 0;
    // The same for a static method of a class (settings of the Java side).
    virtual void call_static(const std::string& class_name, const std::string& method, JavaArgs args,
                             JavaDone done = {}) = 0;
    // A Java object implementing the interface whose calls reach `handler`.
    // It serves until the host ends; later calls from Java are ignored.
    virtual JavaHandle implement(const std::string& interface_name, JavaProxyHandler handler, JavaDone done = {}) = 0;
    // Drops the host's reference; the handle then reads as released.
    virtual void release(JavaHandle handle, JavaDone done = {}) = 0;
};

}  // namespace wrapline
