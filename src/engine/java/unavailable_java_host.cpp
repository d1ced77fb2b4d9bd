/*
 * Answers operations with one fixed error and, where a handle is due, the null one, without
 * keeping any state. Outcomes go through fail(), which posts `done` instead of calling it, so the
 * callback is handed to the queue as with a working host.
 */
#include "engine/java/unavailable_java_host.h"

namespace wrapline {

void UnavailableJavaHost::fail(JavaDone done) {
    if (done) main_thread_.post([done = std::move(done)] { done("no Java host"); });
}

JavaHandle UnavailableJavaHost::static_field(const std::string&, const std::string&, JavaDone done) {
    fail(std::move(done));
    return {};
}

JavaHandle UnavailableJavaHost::create(const std::string&, JavaArgs, JavaDone done) {
    fail(std::move(done));
    return {};
}

void UnavailableJavaHost::call(JavaHandle, const std::string&, JavaArgs, JavaDone done, JavaFailedNow failed_now) {
    // Told on the caller's thread, before `done` is posted.
    if (failed_now) failed_now("no Java host");
    fail(std::move(done));
}

JavaHandle UnavailableJavaHost::call_object(JavaHandle, const std::string&, JavaArgs, JavaObjectDone done) {
    // Wrapped only when `done` is set: the lambda itself is never empty, so fail() would post it
    // and it would call an empty function.
    if (done) fail([done = std::move(done)](JavaError error) { done(std::move(error), JavaHandle{}); });
    return {};
}

void UnavailableJavaHost::call_static(const std::string&, const std::string&, JavaArgs, JavaDone done) {
    fail(std::move(done));
}

JavaHandle UnavailableJavaHost::implement(const std::string&, JavaProxyHandler, JavaDone done) {
    fail(std::move(done));
    return {};
}

void UnavailableJavaHost::release(JavaHandle, JavaDone done) { fail(std::move(done)); }

}  // namespace wrapline
