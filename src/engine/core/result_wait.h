#pragma once
// A routine's wait for one result that main-thread code hands in later, such
// as an HTTP completion that came through the main-thread queue:
//
//   HttpResult r = co_await http_get(url);
//
// The work starts when the routine suspends on the wait, and the routine
// resumes in the routine phase of the frame in which the result came (never in
// the frame it asked in). Should the routine end first, because its component
// ended, the work is stopped, and a result that still comes touches nothing.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/routine.h"

namespace wrapline {

template <class T>
class ResultWait {
public:
    // Main thread: hands the result in; only the first one counts.
    using Deliver = std::function<void(T)>;
    // Starts the work, which delivers its result later; gives back what stops
    // it (or nothing when it cannot be stopped).
    using Start = std::function<std::function<void()>(Deliver)>;

    explicit ResultWait(Start start) : start_(std::move(start)) {}
    ResultWait(ResultWait&& o) noexcept
        : start_(std::exchange(o.start_, {})), slot_(std::move(o.slot_)), stop_(std::exchange(o.stop_, {})) {}
    ResultWait& operator=(ResultWait&&) = delete;
    ~ResultWait() {
        if (stop_ && !slot_->has_value()) stop_();
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto slot = slot_ = std::make_shared<std::optional<T>>();
        if (start_) stop_ = start_([slot](T value) {
            if (!slot->has_value()) slot->emplace(std::move(value));
        });
        wait_until([slot] { return slot->has_value(); }).await_suspend(h);
    }
    T await_resume() {
        stop_ = {};
        return std::move(**slot_);
    }

private:
    Start start_;
    std::shared_ptr<std::optional<T>> slot_;
    std::function<void()> stop_;
};

}  // namespace wrapline
