#pragma once
// Generation-checked ids for scene objects and components. A slot that was
// freed and reused carries a new generation, so an old id reads as absent.

#include <cstdint>
#include <functional>

namespace wrapline {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live slot
    bool is_null() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

struct ComponentId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool is_null() const { return generation == 0; }
    friend bool operator==(ComponentId, ComponentId) = default;
};

inline uint64_t pack(ObjectId id) { return (uint64_t(id.generation) << 32) | id.index; }
inline ObjectId unpack_object(uint64_t v) { return {uint32_t(v), uint32_t(v >> 32)}; }

}  // namespace wrapline

template <>
struct std::hash<wrapline::ObjectId> {
    size_t operator()(wrapline::ObjectId id) const noexcept { return std::hash<uint64_t>()(wrapline::pack(id)); }
};
template <>
struct std::hash<wrapline::ComponentId> {
    size_t operator()(wrapline::ComponentId id) const noexcept {
        return std::hash<uint64_t>()((uint64_t(id.generation) << 32) | id.index);
    }
};
