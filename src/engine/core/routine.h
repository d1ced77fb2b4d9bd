#pragma once
// Routines: C++20 coroutines started on a component. They wait for the next
// frame, for seconds of game time, for milliseconds of wall-clock time, or
// until a condition holds, always resuming on the main thread in the frame's
// routine phase, and they end with their component. A wait of seconds (or
// milliseconds) ends in the first frame whose time reaches its end within
// kDueTolerance (engine/core/game_time.h), as a one-shot timer does.
//
//   Routine MakeGameWin_run() {
//       co_await wait_ms(1000);
//       panel->set_active(true);
//   }

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/core/handle.h"

namespace wrapline {

class Routines;
class World;

class Routine {
public:
    struct promise_type {
        Routines* routines = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class WaitKind { NextFrame, GameSeconds, WallMs, Condition };

struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> ready;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter next_frame() { return {WaitKind::NextFrame, 0, {}}; }
inline WaitAwaiter wait_seconds(double seconds) { return {WaitKind::GameSeconds, seconds, {}}; }
inline WaitAwaiter wait_ms(double ms) { return {WaitKind::WallMs, ms, {}}; }
inline WaitAwaiter wait_until(std::function<bool()> ready) { return {WaitKind::Condition, 0, std::move(ready)}; }

class Routines {
public:
    Routines() = default;
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;
    // Runs the routine up to its first wait.
    void start(ComponentId owner, Routine routine);
    void set_now(double game_time, double wall_ms, int64_t frame);
    // Resumes, in start order, the routines whose wait has ended.
    void run_due(const World& world);
    // Ends the routines whose component is gone.
    void drop_orphans(const World& world);
    size_t size() const { return running_.size(); }
    // Ends every routine.
    void clear();

private:
    friend struct WaitAwaiter;
    struct Running {
        Routine::Handle handle;
        ComponentId owner;
        WaitKind kind = WaitKind::NextFrame;
        double until = 0;
        int64_t frame = 0;
        std::function<bool()> ready;
        bool waiting = false;
    };
    void suspend(Routine::Handle h, const WaitAwaiter& wait);
    void resume(size_t index);
    void compact();

    std::vector<Running> running_;
    double game_time_ = 0, wall_ms_ = 0;
    int64_t frame_ = 0;
};

}  // namespace wrapline
