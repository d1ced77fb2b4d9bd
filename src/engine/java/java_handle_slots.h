#pragma once
// The handle numbers of one Java host. A handle is reserved on the calling
// thread when the operation that makes it is queued; the bridge thread later
// marks it made or failed, and frees it when a release comes through, in call
// order. Safe to use from any thread.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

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
    enum class State { Free, Queued, Made, Failed };
    struct Slot {
        uint32_t generation = 0;
        State state = State::Free;
        std::string error;
    };
    Slot* find(JavaHandle handle);
    const Slot* find(JavaHandle handle) const;

    mutable std::mutex mutex_;
    std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 stands for null
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

}  // namespace wrapline
