#pragma once
// A Java object held by a Java host, by slot and generation: a released slot
// that was reused carries a new generation, so an old handle reads as released.

#include <cstdint>

namespace wrapline {

struct JavaHandle {
    uint32_t index = 0;  // 0: none, Java's null
    uint32_t generation = 0;
    bool is_null() const { return index == 0; }
    friend bool operator==(JavaHandle, JavaHandle) = default;
};

}  // namespace wrapline
