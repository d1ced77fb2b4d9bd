#pragma once
// Generation-checked handles: a slot index and the generation it had when the
// handle was made. A slot that was freed and reused carries a new generation,
// so an old handle reads as absent instead of naming its successor.
// One null rule for all: generation 0 never names a live slot.

#include <cstdint>
#include <functional>

namespace wrapline {

template <class Tag>
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live slot
    bool is_null() const { return generation == 0; }
    friend bool operator==(Handle, Handle) = default;
};

template <class Tag>
uint64_t pack(Handle<Tag> h) {
    return (uint64_t(h.generation) << 32) | h.index;
}

struct ObjectTag;
struct ComponentTag;
using ObjectId = Handle<ObjectTag>;
using ComponentId = Handle<ComponentTag>;

inline ObjectId unpack_object(uint64_t v) { return {uint32_t(v), uint32_t(v >> 32)}; }

}  // namespace wrapline

template <class Tag>
struct std::hash<wrapline::Handle<Tag>> {
    size_t operator()(wrapline::Handle<Tag> h) const noexcept { return std::hash<uint64_t>()(wrapline::pack(h)); }
};
