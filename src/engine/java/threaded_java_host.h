#pragma once
// A Java host that performs every operation on a bridge thread of its own, in
// call order, so a call on the main thread never waits for Java (nor for the
// Java runtime to start). Outcomes go to the main thread through its queue.
// The back end says what an operation does: a real JVM, or C++ objects
// standing in for Java ones.
//
// Ending the host detaches its proxies (later calls from Java are ignored),
// drops queued operations and their outcomes, and drops every object it kept.
// A bridge thread still inside a call after a short wait (a plugin method
// that never returns) is left behind with what it uses; its outcome is
// dropped and the Java runtime is not waited for.

#include <atomic>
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
    size_t live_handles() const { return bridge_->slots.live(); }

    // How long ending the host waits for a bridge thread busy in a call
    // before leaving it behind: quitting never waits on the plugin.
    static constexpr double kEndWaitSeconds = 0.3;
    // Whether a host of this process left a bridge thread behind. Such a
    // thread may still be inside the JVM, so the process should end without
    // running static destructors or exit checks under it (`_exit`).
    static bool left_a_thread_behind() { return left_behind_.load(); }

private:
    static inline std::atomic<bool> left_behind_{false};

    // One queued operation; runs on the bridge thread.
    using Work = std::function<JavaError()>;
    // What the bridge thread uses. The thread shares it, so a thread stuck in
    // a call that never returns may be left behind when the host ends.
    struct Bridge {
        Bridge(std::unique_ptr<JavaBackend> backend, MainThreadPoster main_thread, std::function<void()> before_start)
            : backend(std::move(backend)), main_thread(std::move(main_thread)), before_start(std::move(before_start)) {}
        std::unique_ptr<JavaBackend> backend;
        MainThreadPoster main_thread;
        std::function<void()> before_start;
        JavaHandleSlots slots;
        JavaError start_error;  // bridge thread only

        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable finished_wake;
        std::deque<std::pair<Work, JavaDone>> queued;
        bool ending = false;
        bool finished = false;  // the thread is out of its loop and the back end stopped
    };
    void enqueue(Work work, JavaDone done);
    // Queues an operation that fills `handle`.
    JavaHandle enqueue_making(std::function<JavaError(uint32_t)> make, JavaDone done);
    void enqueue_filling(JavaHandle handle, std::function<JavaError(uint32_t)> make, JavaDone done);
    // Why the operation cannot run: the start failed, or a handle is bad.
    static JavaError check_all(const Bridge& bridge, std::optional<JavaHandle> target, const JavaArgs& args);
    // A call's failure, told at once to `failed_now` when given.
    static JavaError call_checked(const Bridge& bridge, JavaHandle target, const std::string& method,
                                  const JavaArgs& args, const std::function<JavaError()>& perform,
                                  const JavaFailedNow& failed_now);
    static void run(const std::shared_ptr<Bridge>& bridge);

    JavaProxyRegistry& proxies_;
    const uint64_t owner_;
    std::shared_ptr<Bridge> bridge_;
    std::thread thread_;  // last: starts once everything above is ready
};

}  // namespace wrapline
