/*
 * Owns the running coroutines and resumes them when their waits end. start() runs a routine to its
 * first co_await, which reaches suspend() through the promise and records the wait in its entry;
 * run_due() later checks that entry against the clocks stored by set_now(), so those must be
 * updated first. A finished routine leaves a null handle until compact(), which keeps indices
 * steady while routines run.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/game_time.h"
#include "engine/core/world.h"

namespace wrapline {

// The coroutine held so far is destroyed, and the source is emptied so that each frame keeps a
// single owner.
Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle h) { h.promise().routines->suspend(h, *this); }

Routines::~Routines() { clear(); }

void Routines::clear() {
    for (auto& r : running_)
        if (r.handle) r.handle.destroy();
    running_.clear();
}

void Routines::start(ComponentId owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    // The promise link and the entry must both exist before the first resume, because suspend()
    // needs them at the first co_await.
    h.promise().routines = this;
    Running r;
    r.handle = h;
    r.owner = owner;
    running_.push_back(std::move(r));
    resume(running_.size() - 1);
}

void Routines::set_now(double game_time, double wall_ms, int64_t frame) {
    game_time_ = game_time;
    wall_ms_ = wall_ms;
    frame_ = frame;
}

void Routines::suspend(Routine::Handle h, const WaitAwaiter& wait) {
    for (auto& r : running_) {
        if (r.handle != h) continue;
        r.kind = wait.kind;
        r.waiting = true;
        r.frame = frame_;
        r.ready = wait.ready;
        // Waits count from the stored clock: wait_ms(1000) at wall time 5000 ends at 6000.
        if (wait.kind == WaitKind::GameSeconds) r.until = game_time_ + wait.amount;
        if (wait.kind == WaitKind::WallMs) r.until = wall_ms_ + wait.amount;
        return;
    }
}

void Routines::resume(size_t index) {
    Routine::Handle h = running_[index].handle;
    // Cleared before resuming, as the routine sets it again if it reaches another wait.
    running_[index].waiting = false;
    h.resume();
    // The vector may have grown while it ran; find it again by handle.
    for (auto& r : running_)
        if (r.handle == h && h.done()) {
            h.destroy();
            r.handle = {};
        }
}

void Routines::run_due(const World& world) {
    // Routines started during this pass have already run to their first wait and are not checked
    // until the next one.
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        Running& r = running_[i];
        if (!r.handle || !r.waiting) continue;
        if (!world.component(r.owner)) continue;  // destroyed: dropped at the end of the frame
        bool due = false;
        switch (r.kind) {
            case WaitKind::NextFrame: due = frame_ > r.frame; break;
            case WaitKind::GameSeconds: due = game_time_ >= r.until - kDueTolerance; break;
            // The tolerance is in seconds, this clock in milliseconds.
            case WaitKind::WallMs: due = wall_ms_ >= r.until - kDueTolerance * 1000; break;
            case WaitKind::Condition: due = frame_ > r.frame && (!r.ready || r.ready()); break;
        }
        // A resumed routine may start others and reallocate the vector, so r must not be used
        // after this.
        if (due) resume(i);
    }
    compact();
}

// Destroying a frame runs the destructors of its locals. The coroutine must be suspended at that
// point, so this cannot be called from inside a routine being dropped.
void Routines::drop_orphans(const World& world) {
    for (auto& r : running_) {
        if (!r.handle) continue;
        if (!world.component(r.owner)) {
            r.handle.destroy();
            r.handle = {};
        }
    }
    compact();
}

void Routines::compact() {
    // remove_if keeps the remaining entries in start order, the order run_due() resumes them in.
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const Running& r) { return !r.handle; }),
                   running_.end());
}

}  // namespace wrapline
