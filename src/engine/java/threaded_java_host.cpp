/*
 * Turns each host call into a closure queued under the bridge's mutex; one bridge thread takes
 * closures from the front, runs them without the lock and posts the outcome, if wanted, to the
 * main thread. Calls that yield an object reserve a handle first and settle it when their closure
 * runs, so later closures can check it. The host and the thread share ownership of the bridge. The
 * destructor sets a flag under the same mutex, which stops further queuing and posting.
 */
#include "engine/java/threaded_java_host.h"

#include <chrono>
#include <tuple>

namespace wrapline {

ThreadedJavaHost::ThreadedJavaHost(std::unique_ptr<JavaBackend> backend, JavaProxyRegistry& proxies,
                                   MainThreadPoster main_thread, std::function<void()> before_start)
    : proxies_(proxies),
      owner_(proxies.new_owner()),
      bridge_(std::make_shared<Bridge>(std::move(backend), std::move(main_thread), std::move(before_start))),
      thread_([bridge = bridge_] { run(bridge); }) {}

ThreadedJavaHost::~ThreadedJavaHost() {
    std::deque<std::pair<Work, JavaDone>> dropped;
    bool finished = false;
    {
        std::unique_lock lock(bridge_->mutex);
        bridge_->ending = true;
        dropped.swap(bridge_->queued);
        bridge_->wake.notify_all();
        // The wait gives up the mutex, which the bridge thread needs to see the flag and report
        // itself finished. It yields false if 0.3 seconds pass first, and a join could then block
        // without end.
        finished = bridge_->finished_wake.wait_for(lock, std::chrono::duration<double>(kEndWaitSeconds),
                                                   [&] { return bridge_->finished; });
    }
    dropped.clear();  // outside the lock: a closure may hold anything
    proxies_.end_owner(owner_);
    if (finished)
        thread_.join();
    else {
        thread_.detach();  // stuck in a call; it keeps the bridge alive and posts nothing
        left_behind_ = true;
    }
}

void ThreadedJavaHost::enqueue(Work work, JavaDone done) {
    {
        std::lock_guard lock(bridge_->mutex);
        if (bridge_->ending) return;
        bridge_->queued.emplace_back(std::move(work), std::move(done));
    }
    bridge_->wake.notify_one();
}

JavaHandle ThreadedJavaHost::enqueue_making(std::function<JavaError(uint32_t)> make, JavaDone done) {
    const JavaHandle handle = bridge_->slots.reserve();
    enqueue_filling(handle, std::move(make), std::move(done));
    return handle;
}

void ThreadedJavaHost::enqueue_filling(JavaHandle handle, std::function<JavaError(uint32_t)> make, JavaDone done) {
    // A raw pointer, since a shared one stored in the bridge's own queue would make the bridge
    // keep itself alive. The running thread's share keeps it valid.
    enqueue(
        [b = bridge_.get(), handle, make = std::move(make)]() -> JavaError {
            // A failed start counts as the failure of each operation that makes a handle, which is
            // how static_field and implement report it without calling check_all.
            JavaError error = b->start_error ? b->start_error : make(handle.index);
            if (error)
                b->slots.mark_failed(handle, *error);
            else
                b->slots.mark_made(handle);
            return error;
        },
        std::move(done));
}

JavaError ThreadedJavaHost::check_all(const Bridge& b, std::optional<JavaHandle> target, const JavaArgs& args) {
    if (b.start_error) return b.start_error;
    if (target) {
        // The slots' check accepts null, which is a valid argument but not a valid target, so the
        // target is tested here first.
        if (target->is_null()) return std::string("the target is null");
        if (JavaError error = b.slots.check(*target)) return error;
    }
    // Positions count from one: with a text first and a stale handle second, the error starts with
    // "argument 2: released handle".
    for (size_t i = 0; i < args.size(); ++i)
        if (auto* handle = std::get_if<JavaHandle>(&args[i]))
            if (JavaError error = b.slots.check(*handle)) return "argument " + std::to_string(i + 1) + ": " + *error;
    return std::nullopt;
}

JavaHandle ThreadedJavaHost::static_field(const std::string& class_name, const std::string& field, JavaDone done) {
    return enqueue_making(
        [b = bridge_.get(), class_name, field](uint32_t into) { return b->backend->static_field(into, class_name, field); },
        std::move(done));
}

JavaHandle ThreadedJavaHost::create(const std::string& class_name, JavaArgs args, JavaDone done) {
    return enqueue_making(
        [b = bridge_.get(), class_name, args = std::move(args)](uint32_t into) -> JavaError {
            if (JavaError error = check_all(*b, std::nullopt, args)) return "new " + class_name + ": " + *error;
            return b->backend->create(into, class_name, args);
        },
        std::move(done));
}

JavaError ThreadedJavaHost::call_checked(const Bridge& b, JavaHandle target, const std::string& method,
                                         const JavaArgs& args, const std::function<JavaError()>& perform,
                                         const JavaFailedNow& failed_now) {
    JavaError error = check_all(b, target, args);
    if (error)
        error = method + ": " + *error;
    else
        error = perform();
    // Runs inside the work, so it comes before run posts the outcome, and it covers both a refused
    // handle and a failure in the back end.
    if (error && failed_now) failed_now(*error);
    return error;
}

void ThreadedJavaHost::call(JavaHandle target, const std::string& method, JavaArgs args, JavaDone done,
                            JavaFailedNow failed_now) {
    enqueue(
        [b = bridge_.get(), target, method, args = std::move(args), failed_now = std::move(failed_now)]() -> JavaError {
            return call_checked(
                *b, target, method, args, [&] { return b->backend->call(target.index, method, args); }, failed_now);
        },
        std::move(done));
}

JavaHandle ThreadedJavaHost::call_object(JavaHandle target, const std::string& method, JavaArgs args,
                                         JavaObjectDone done) {
    // Reserved here and not through enqueue_making, because the outcome closure below needs the
    // handle before the work is queued.
    const JavaHandle handle = bridge_->slots.reserve();
    // Written on the bridge thread before the outcome is handed over, read on
    // the main thread after it: the queue orders the two.
    auto null_result = std::make_shared<bool>(false);
    JavaDone outcome;
    if (done)
        outcome = [done = std::move(done), handle, null_result](JavaError error) {
            // Worked out before the error is moved from. The slot stays reserved even when done is
            // given the null handle.
            const bool none = error || *null_result;
            done(std::move(error), none ? JavaHandle{} : handle);
        };
    enqueue_filling(
        handle,
        [b = bridge_.get(), target, method, args = std::move(args), null_result](uint32_t into) -> JavaError {
            JavaError error = call_checked(
                *b, target, method, args, [&] { return b->backend->call_object(into, target.index, method, args); },
                {});
            if (!error) *null_result = b->backend->holds_null(into);
            return error;
        },
        std::move(outcome));
    return handle;
}

void ThreadedJavaHost::call_static(const std::string& class_name, const std::string& method, JavaArgs args,
                                   JavaDone done) {
    enqueue(
        [b = bridge_.get(), class_name, method, args = std::move(args)]() -> JavaError {
            if (JavaError error = check_all(*b, std::nullopt, args)) return class_name + "." + method + ": " + *error;
            return b->backend->call_static(class_name, method, args);
        },
        std::move(done));
}

JavaHandle ThreadedJavaHost::implement(const std::string& interface_name, JavaProxyHandler handler, JavaDone done) {
    const uint64_t peer = proxies_.add(owner_, std::move(handler));
    // The registry outlives every host, so a thread left behind may still use it.
    return enqueue_making(
        [b = bridge_.get(), proxies = &proxies_, interface_name, peer](uint32_t into) {
            JavaError error = b->backend->implement(into, interface_name, peer);
            // The proxy was not made, so its handler is given up now and not at the end of the
            // host.
            if (error) proxies->remove(peer);
            return error;
        },
        std::move(done));
}

void ThreadedJavaHost::release(JavaHandle handle, JavaDone done) {
    enqueue(
        [b = bridge_.get(), handle]() -> JavaError {
            if (handle.is_null()) return std::string("release of a null handle");
            // Depends on the wording in JavaHandleSlots::check: "released handle 3.1" stops here,
            // while "handle 3 was never made: ..." goes on, because a failed handle still holds a
            // slot to free.
            if (JavaError error = b->slots.check(handle); error && error->starts_with("released")) return error;
            if (!b->start_error) b->backend->release(handle.index);
            // Freed even when the start failed, so the live count still falls. The back end lets
            // go first, since the index may be handed out again once the slot is free.
            b->slots.free(handle);
            return std::nullopt;
        },
        std::move(done));
}

void ThreadedJavaHost::run(const std::shared_ptr<Bridge>& bridge) {
    Bridge& b = *bridge;
    if (b.before_start) b.before_start();
    b.start_error = b.backend->start();
    for (;;) {
        Work work;
        JavaDone done;
        {
            std::unique_lock lock(b.mutex);
            b.wake.wait(lock, [&] { return b.ending || !b.queued.empty(); });
            if (b.ending) break;
            std::tie(work, done) = std::move(b.queued.front());
            b.queued.pop_front();
        }
        // Runs without the lock, so enqueue on the main thread does not wait for a slow Java call.
        JavaError error = work();
        // Destroys the closure's captures on the bridge thread before done can run on the main
        // thread.
        work = {};
        if (!done) continue;
        std::lock_guard lock(b.mutex);
        // The flag is read and the outcome posted under one lock, so nothing is posted once the
        // destructor has set ending.
        if (!b.ending) b.main_thread.post([done = std::move(done), error = std::move(error)] { done(error); });
    }
    if (!b.start_error) b.backend->stop();
    std::lock_guard lock(b.mutex);
    // Set after the back end has stopped, so a destructor that sees it joins a thread already on
    // its way out.
    b.finished = true;
    b.finished_wake.notify_all();
}

}  // namespace wrapline
