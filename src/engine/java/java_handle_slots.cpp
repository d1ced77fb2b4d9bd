/*
 * Hands out handles over a vector of slots, with states, free list and live count all guarded by
 * one mutex. A slot goes from reserved to made or failed, then back to the free list. Lookups go
 * through find(), which compares generations, so a handle kept after its free matches nothing even
 * when its slot is in use again.
 */
#include "engine/java/java_handle_slots.h"

namespace wrapline {

JavaHandle JavaHandleSlots::reserve() {
    std::lock_guard lock(mutex_);
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // Slot 0 exists from the start, so the first index given out is 1.
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // Slot 1 first goes out as 1.1 and, once freed and reused, as 1.2; find() then rejects 1.1.
    ++slot.generation;
    slot.state = State::Queued;
    slot.error.clear();
    ++live_;
    return {index, slot.generation};
}

// The caller must hold mutex_ and drop the pointer before unlocking, since reserve() can move the
// slots.
JavaHandleSlots::Slot* JavaHandleSlots::find(JavaHandle handle) {
    if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[handle.index];
    if (slot.generation != handle.generation || slot.state == State::Free) return nullptr;
    return &slot;
}

const JavaHandleSlots::Slot* JavaHandleSlots::find(JavaHandle handle) const {
    return const_cast<JavaHandleSlots*>(this)->find(handle);
}

void JavaHandleSlots::mark_made(JavaHandle handle) {
    std::lock_guard lock(mutex_);
    if (Slot* slot = find(handle)) slot->state = State::Made;
}

void JavaHandleSlots::mark_failed(JavaHandle handle, std::string error) {
    std::lock_guard lock(mutex_);
    if (Slot* slot = find(handle)) {
        slot->state = State::Failed;
        slot->error = std::move(error);
    }
}

JavaError JavaHandleSlots::check(JavaHandle handle) const {
    if (handle.is_null()) return std::nullopt;
    std::lock_guard lock(mutex_);
    const Slot* slot = find(handle);
    if (!slot) return "released handle " + std::to_string(handle.index) + "." + std::to_string(handle.generation);
    // Only Failed is an error here; a slot still Queued passes.
    if (slot->state == State::Failed) return "handle " + std::to_string(handle.index) + " was never made: " + slot->error;
    return std::nullopt;
}

void JavaHandleSlots::free(JavaHandle handle) {
    std::lock_guard lock(mutex_);
    Slot* slot = find(handle);
    if (!slot) return;
    slot->state = State::Free;
    slot->error.clear();
    free_.push_back(handle.index);
    --live_;
}

size_t JavaHandleSlots::live() const {
    std::lock_guard lock(mutex_);
    return live_;
}

}  // namespace wrapline
