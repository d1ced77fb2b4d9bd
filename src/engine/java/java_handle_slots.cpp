/*
 * Keeps each handle's state under one mutex, so the thread that reserves a handle and the thread
 * that later settles or frees it can work at the same time.
 */
#include "engine/java/java_handle_slots.h"

namespace wrapline {

JavaHandle JavaHandleSlots::reserve() {
    std::lock_guard lock(mutex_);
    return slots_.acquire();  // a fresh slot is queued, with no error
}

void JavaHandleSlots::mark_made(JavaHandle handle) {
    std::lock_guard lock(mutex_);
    if (Slot* slot = slots_.find(handle)) slot->state = State::Made;
}

void JavaHandleSlots::mark_failed(JavaHandle handle, std::string error) {
    std::lock_guard lock(mutex_);
    if (Slot* slot = slots_.find(handle)) {
        slot->state = State::Failed;
        slot->error = std::move(error);
    }
}

JavaError JavaHandleSlots::check(JavaHandle handle) const {
    if (handle.is_null()) return std::nullopt;
    std::lock_guard lock(mutex_);
    const Slot* slot = slots_.find(handle);
    if (!slot) return "released handle " + std::to_string(handle.index) + "." + std::to_string(handle.generation);
    // Only a failure is reported here: a slot still queued passes like a made one.
    if (slot->state == State::Failed) return "handle " + std::to_string(handle.index) + " was never made: " + slot->error;
    return std::nullopt;
}

void JavaHandleSlots::free(JavaHandle handle) {
    std::lock_guard lock(mutex_);
    // The release takes a bare index, so the find first keeps a stale handle from freeing the
    // slot's newer owner.
    if (slots_.find(handle)) slots_.release(handle.index);
}

size_t JavaHandleSlots::live() const {
    std::lock_guard lock(mutex_);
    return slots_.live_count();
}

}  // namespace wrapline
