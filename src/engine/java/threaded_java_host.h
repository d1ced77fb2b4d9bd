#pragma once
// A Java host that performs every operation on a bridge thread of its own, in
// call order, so a call on the main thread never waits for Java (nor for the
// Java runtime to start). Outcomes go to the main thread through its queue.
// The back end says what an operation does: a real JVM, or C++ objects
// standing in for Java ones.
//
// Ending the host detaches its proxies (later calls from Java are ignored),
// drops queued operations and their outcomes, and drops every object it kept.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/main_thread_poster.h"
#include "engine/java/java_backend.h"
#include "engine/java/java_handle_slots.h"
#include "engine/java/java_host.h"
#include "engine/java/java_proxy_registry.h"

namespace wrapline {

class ThreadedJavaHost : public JavaHost {
public:
    // `proxies` outlives the host (the Java side may keep calling after it
    // ends); outcomes go through `main_thread`. `before_start`, when given,
    // runs on the bridge thread before the back end starts: a caller can hold
    // the start back.
    ThreadedJavaHost(std::unique_ptr<JavaBackend> backend, JavaProxyRegistry& proxies, MainThreadPoster main_thread,
                     std::function<void()> before_start = {});
    ~ThreadedJavaHost() override;
    ThreadedJavaHost(const ThreadedJavaHost&) = delete;
    ThreadedJavaHost& operator=(const ThreadedJavaHost&) = delete;

    JavaHandle static_field(const std::string& class_name, const std::string& field, JavaDone done) override;
    JavaHandle create(const std::string& class_name, JavaArgs args, JavaDone done) override;
    void call(JavaHandle target, const std::string& method, JavaArgs args, JavaDone done = {},
              JavaFailedNow failed_now = {}) override;
    JavaHandle call_object(JavaHandle target, const std::string& method, JavaArgs args,
                           JavaObjectDone done = {}) override;
    void call_static(const std::string& class_name, const std::string& method, JavaArgs args,
                     JavaDone done) override;
    JavaHandle implement(const std::string& interface_name, JavaProxyHandler handler, JavaDone done) override;
    void release(JavaHandle handle, JavaDone done) override;

    // Handles made or queued and not yet released.
    size_t live_handles() const { return slots_.live(); }

private:
    // One queued operation; runs on the bridge thread.
    using Work = std::function<JavaError()>;
    void enqueue(Work work, JavaDone done);
    // Queues an operation that fills `handle`.
    JavaHandle enqueue_making(std::function<JavaError(uint32_t)> make, JavaDone done);
    void enqueue_filling(JavaHandle handle, std::function<JavaError(uint32_t)> make, JavaDone done);
    // Why the operation cannot run: the start failed, or a handle is bad.
    JavaError check_all(std::optional<JavaHandle> target, const JavaArgs& args) const;
    // A call's failure, told at once to `failed_now` when given.
    JavaError call_checked(JavaHandle target, const std::string& method, const JavaArgs& args,
                           const std::function<JavaError()>& perform, const JavaFailedNow& failed_now) const;
    void run();

    std::unique_ptr<JavaBackend> backend_;
    JavaProxyRegistry& proxies_;
    MainThreadPoster main_thread_;
    std::function<void()> before_start_;
    const uint64_t owner_;
    JavaHandleSlots slots_;
    JavaError start_error_;  // bridge thread only

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<Work, JavaDone>> queued_;
    bool ending_ = false;
    std::thread thread_;  // last: starts once everything above is ready
};

}  // namespace wrapline
