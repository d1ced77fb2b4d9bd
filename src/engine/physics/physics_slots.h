#pragma once
// The handle bookkeeping both physics worlds share: bodies live in slots
// reused through a free list, and every reuse bumps the slot's generation so
// an id of a removed body reads as absent instead of naming its successor.
//
// Slot needs `generation` (starting at 1), `live` and `enabled`; Id needs
// `index` and `generation`.

#include <cstdint>
#include <vector>

namespace wrapline {

template <class Slot, class Id>
class BodySlots {
public:
    // A free slot, marked live; the caller fills in the rest.
    uint32_t acquire() {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = uint32_t(slots_.size());
            slots_.emplace_back();
        }
        slots_[index].live = true;
        ++live_count_;
        return index;
    }

    // Ends the slot's body: its ids go stale. The caller frees what it holds.
    void release(uint32_t index) {
        Slot& s = slots_[index];
        s.live = false;
        s.enabled = false;
        s.generation = s.generation == UINT32_MAX ? 1 : s.generation + 1;
        free_.push_back(index);
        --live_count_;
    }

    Slot* find(Id id) {
        if (id.index >= slots_.size()) return nullptr;
        Slot& s = slots_[id.index];
        return s.live && s.generation == id.generation ? &s : nullptr;
    }
    const Slot* find(Id id) const { return const_cast<BodySlots*>(this)->find(id); }

    Id id_of(uint32_t index) const { return {index, slots_[index].generation}; }

    Slot& operator[](uint32_t index) { return slots_[index]; }
    const Slot& operator[](uint32_t index) const { return slots_[index]; }

    // Every slot, free ones too (check `live`).
    std::vector<Slot>& all() { return slots_; }
    const std::vector<Slot>& all() const { return slots_; }

    size_t live_count() const { return live_count_; }

private:
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_count_ = 0;
};

}  // namespace wrapline
