#pragma once
// Values in slots reused through a free list, named by generation-checked
// handles (handle.h). Releasing a slot bumps its generation, so a handle to
// what was there reads as absent, never as its successor. Not thread-safe:
// an owner shared across threads locks around it.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

namespace wrapline {

template <class Id, class T>
class SlotPool {
public:
    // Slots below `first_index` are never handed out (an index 0 that
    // stands for null, say).
    explicit SlotPool(uint32_t first_index = 0) : entries_(first_index) {}

    // A free slot, now live, most recently released first. Its value is
    // the default one; the caller fills it in.
    Id acquire() {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = uint32_t(entries_.size());
            entries_.emplace_back();
        }
        entries_[index].live = true;
        ++live_count_;
        return id_of(index);
    }

    // Ends a live slot: its value goes back to the default and its handles go
    // stale. A caller that must free what the value holds in some order does
    // so first.
    void release(uint32_t index) {
        Entry& e = entries_[index];
        e.value = T{};
        e.live = false;
        e.generation = e.generation == UINT32_MAX ? 1 : e.generation + 1;
        free_.push_back(index);
        --live_count_;
    }

    // The value of the live slot the handle names; null for a stale, null or
    // unknown handle.
    T* find(Id id) {
        if (id.index >= entries_.size()) return nullptr;
        Entry& e = entries_[id.index];
        return e.live && e.generation == id.generation ? &e.value : nullptr;
    }
    const T* find(Id id) const { return const_cast<SlotPool*>(this)->find(id); }

    // The handle that names the slot now.
    Id id_of(uint32_t index) const { return {index, entries_[index].generation}; }
    bool is_live(uint32_t index) const { return entries_[index].live; }

    // By index, live or not; for owners that keep indices of live slots
    // elsewhere (a physics engine's user data).
    T& operator[](uint32_t index) { return entries_[index].value; }
    const T& operator[](uint32_t index) const { return entries_[index].value; }

    // Slots made so far, free and unused ones included: indices run below it.
    size_t size() const { return entries_.size(); }
    size_t live_count() const { return live_count_; }

private:
    struct Entry {
        T value{};
        uint32_t generation = 1;
        bool live = false;
    };
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    size_t live_count_ = 0;
};

}  // namespace wrapline
