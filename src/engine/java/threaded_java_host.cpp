/*
 * Turns each host call into a closure on a queue that one bridge thread empties in order.
 * Operations that yield an object reserve their handle on the calling thread, and the closure
 * later marks it made or failed. Before reaching the back end, closures that take handles check
 * them, so one failure carries on into the operations that depend on it. The outcome is posted to
 * the main thread, unless the host is ending. The mutex guards only the queue and the ending flag;
 * the slots and the proxy registry have their own locks.
 */
#include "engine/java/threaded_java_host.h"

#include <tuple>

namespace wrapline {

ThreadedJavaHost::ThreadedJavaHost(std::unique_ptr<JavaBackend> backend, JavaProxyRegistry& proxies,
                                   MainThreadPoster main_thread, std::function<void()> before_start)
    : backend_(std::move(backend)),
      proxies_(proxies),
      main_thread_(std::move(main_thread)),
      before_start_(std::move(before_start)),
      owner_(proxies.new_owner()),
      thread_([this] { run(); }) {}

ThreadedJavaHost::~ThreadedJavaHost() {
    {
        std::lock_guard lock(mutex_);
        // run() tests this flag under the same mutex before it posts, so no outcome is posted once
        // it is set. An operation already running still finishes, and join() waits for it.
        ending_ = true;
        queued_.clear();
    }
    wake_.notify_all();
    proxies_.end_owner(owner_);
    thread_.join();
}

void ThreadedJavaHost::enqueue(Work work, JavaDone done) {
    {
        std::lock_guard lock(mutex_);
        // Once the host is ending, the operation is dropped and its `done` is never called.
        if (ending_) return;
        queued_.emplace_back(std::move(work), std::move(done));
    }
    wake_.notify_one();
}

JavaHandle ThreadedJavaHost::enqueue_making(std::function<JavaError(uint32_t)> make, JavaDone done) {
    // Reserved before queueing, so the caller can pass the handle to its next call while this
    // operation still waits.
    const JavaHandle handle = slots_.reserve();
    enqueue_filling(handle, std::move(make), std::move(done));
    return handle;
}

void ThreadedJavaHost::enqueue_filling(JavaHandle handle, std::function<JavaError(uint32_t)> make, JavaDone done) {
    enqueue(
        [this, handle, make = std::move(make)]() -> JavaError {
            // run() sets start_error_ before it takes any work, on this same thread, so reading it
            // needs no lock.
            JavaError error = start_error_ ? start_error_ : make(handle.index);
            if (error)
                slots_.mark_failed(handle, *error);
            else
                slots_.mark_made(handle);
            return error;
        },
        std::move(done));
}

// Must run on the bridge thread at the operation's turn, when earlier operations have settled
// their handles. A null target is an error, but a null argument passes as Java's null. With a text
// first and failed handle 3 second, the loop stops at i = 1 and gives "argument 2: handle 3 was
// never made: ..." with the first error at the end.
JavaError ThreadedJavaHost::check_all(std::optional<JavaHandle> target, const JavaArgs& args) const {
    if (start_error_) return start_error_;
    if (target) {
        if (target->is_null()) return std::string("the target is null");
        if (JavaError error = slots_.check(*target)) return error;
    }
    for (size_t i = 0; i < args.size(); ++i)
        if (auto* handle = std::get_if<JavaHandle>(&args[i]))
            if (JavaError error = slots_.check(*handle)) return "argument " + std::to_string(i + 1) + ": " + *error;
    return std::nullopt;
}

JavaHandle ThreadedJavaHost::static_field(const std::string& class_name, const std::string& field, JavaDone done) {
    return enqueue_making(
        [this, class_name, field](uint32_t into) { return backend_->static_field(into, class_name, field); },
        std::move(done));
}

JavaHandle ThreadedJavaHost::create(const std::string& class_name, JavaArgs args, JavaDone done) {
    return enqueue_making(
        [this, class_name, args = std::move(args)](uint32_t into) -> JavaError {
            if (JavaError error = check_all(std::nullopt, args)) return "new " + class_name + ": " + *error;
            return backend_->create(into, class_name, args);
        },
        std::move(done));
}

JavaError ThreadedJavaHost::call_checked(JavaHandle target, const std::string& method, const JavaArgs& args,
                                         const std::function<JavaError()>& perform,
                                         const JavaFailedNow& failed_now) const {
    JavaError error = check_all(target, args);
    if (error)
        error = method + ": " + *error;
    else
        error = perform();
    if (error && failed_now) failed_now(*error);
    return error;
}

void ThreadedJavaHost::call(JavaHandle target, const std::string& method, JavaArgs args, JavaDone done,
                            JavaFailedNow failed_now) {
    enqueue(
        [this, target, method, args = std::move(args), failed_now = std::move(failed_now)]() -> JavaError {
            return call_checked(
                target, method, args, [&] { return backend_->call(target.index, method, args); }, failed_now);
        },
        std::move(done));
}

JavaHandle ThreadedJavaHost::call_object(JavaHandle target, const std::string& method, JavaArgs args,
                                         JavaObjectDone done) {
    // Reserved here rather than in enqueue_making(), because the outcome callback below must
    // capture the handle before the work is queued.
    const JavaHandle handle = slots_.reserve();
    // Written on the bridge thread before the outcome is handed over, read on
    // the main thread after it: the queue orders the two.
    auto null_result = std::make_shared<bool>(false);
    JavaDone outcome;
    if (done)
        outcome = [done = std::move(done), handle, null_result](JavaError error) {
            // `done` gets a null handle on failure or a null result, yet the handle returned to
            // the caller stays reserved until it is released.
            const bool none = error || *null_result;
            done(std::move(error), none ? JavaHandle{} : handle);
        };
    enqueue_filling(
        handle,
        [this, target, method, args = std::move(args), null_result](uint32_t into) -> JavaError {
            JavaError error = call_checked(
                target, method, args, [&] { return backend_->call_object(into, target.index, method, args); }, {});
            // Asked right after the call, while `into` still holds this result: a later release in
            // the queue could empty it.
            if (!error) *null_result = backend_->holds_null(into);
            return error;
        },
        std::move(outcome));
    return handle;
}

void ThreadedJavaHost::call_static(const std::string& class_name, const std::string& method, JavaArgs args,
                                   JavaDone done) {
    enqueue(
        [this, class_name, method, args = std::move(args)]() -> JavaError {
            if (JavaError error = check_all(std::nullopt, args)) return class_name + "." + method + ": " + *error;
            return backend_->call_static(class_name, method, args);
        },
        std::move(done));
}

JavaHandle ThreadedJavaHost::implement(const std::string& interface_name, JavaProxyHandler handler, JavaDone done) {
    // Registered before the work is queued because the back end needs the peer number to build the
    // proxy; if building fails, the entry is taken out again.
    const uint64_t peer = proxies_.add(owner_, std::move(handler));
    return enqueue_making(
        [this, interface_name, peer](uint32_t into) {
            JavaError error = backend_->implement(into, interface_name, peer);
            if (error) proxies_.remove(peer);
            return error;
        },
        std::move(done));
}

void ThreadedJavaHost::release(JavaHandle handle, JavaDone done) {
    enqueue(
        [this, handle]() -> JavaError {
            if (handle.is_null()) return std::string("release of a null handle");
            // Tells the two errors of JavaHandleSlots::check() apart by their first word, so that
            // text must keep starting with "released". A handle that was never made goes on and
            // has its slot freed; a second release of the same handle stops here.
            if (JavaError error = slots_.check(handle); error && error->starts_with("released")) return error;
            if (!start_error_) backend_->release(handle.index);
            // Freed after the back end has let go, since from here on reserve() may give the same
            // index to a new object.
            slots_.free(handle);
            return std::nullopt;
        },
        std::move(done));
}

void ThreadedJavaHost::run() {
    if (before_start_) before_start_();
    // A failed start does not end the loop: operations are still taken, so that each can report
    // the error to its `done`.
    start_error_ = backend_->start();
    for (;;) {
        Work work;
        JavaDone done;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return ending_ || !queued_.empty(); });
            if (ending_) break;
            std::tie(work, done) = std::move(queued_.front());
            queued_.pop_front();
        }
        // Run without the mutex, so a slow Java call does not block threads that are queueing more
        // work.
        JavaError error = work();
        if (!done) continue;
        std::lock_guard lock(mutex_);
        if (!ending_) main_thread_.post([done = std::move(done), error = std::move(error)] { done(error); });
    }
    if (!start_error_) backend_->stop();
}

}  // namespace wrapline
