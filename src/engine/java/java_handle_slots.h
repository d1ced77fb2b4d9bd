#pragma once
// The handle numbers of one Java host. A handle is reserved on the calling
// thread when the operation that makes it is queued; the bridge thread later
// marks it made or failed, and frees it when a release comes through, in call
// order. Safe to use from any thread.

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/core/slot_pool.h"
#include "engine/java/java_handle.h"
#include "engine/java/java_value.h"

namespace wrapline {

class JavaHandleSlots {
public:
    JavaHandle reserve();
    void mark_made(JavaHandle handle);
    void mark_failed(JavaHandle handle, std::string error);
    // Empty when the handle names a made object (or is null); why not otherwise.
    JavaError check(JavaHandle handle) const;
    // Frees the slot for reuse under a new generation.
    void free(JavaHandle handle);
    // Handles reserved and not yet released (made, failed or still queued).
    size_t live() const;

private:
    enum class State { Queued, Made, Failed };
    struct Slot {
        State state = State::Queued;
        std::string error;
    };

    mutable std::mutex mutex_;
    SlotPool<JavaHandle, Slot> slots_{1};  // slot 0 stands for null
};

}  // namespace wrapline
