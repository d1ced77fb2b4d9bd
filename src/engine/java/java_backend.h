#pragma once
// What a threaded Java host does on its bridge thread, one operation at a
// time, synchronously. Objects are kept by handle index; every handle in an
// operation has been checked before, so an index always names a made object
// (or is 0 for null).

#include <cstdint>
#include <string>

#include "engine/java/java_value.h"

namespace wrapline {

class JavaBackend {
public:
    virtual ~JavaBackend() = default;

    // First on the bridge thread; an error fails every operation with it.
    virtual JavaError start() = 0;
    // Last on the bridge thread: drops every object still kept.
    virtual void stop() = 0;

    virtual JavaError static_field(uint32_t into, const std::string& class_name, const std::string& field) = 0;
    virtual JavaError create(uint32_t into, const std::string& class_name, const JavaArgs& args) = 0;
    virtual JavaError call(uint32_t target, const std::string& method, const JavaArgs& args) = 0;
    // Keeps the method's result (an object or null) under `into`.
    virtual JavaError call_object(uint32_t into, uint32_t target, const std::string& method, const JavaArgs& args) = 0;
    // Whether the object kept under `index` is Java's null.
    virtual bool holds_null(uint32_t index) const = 0;
    virtual JavaError call_static(const std::string& class_name, const std::string& method, const JavaArgs& args) = 0;
    // A proxy whose calls go to `peer` in the host's proxy registry.
    virtual JavaError implement(uint32_t into, const std::string& interface_name, uint64_t peer) = 0;
    virtual void release(uint32_t index) = 0;
};

}  // namespace wrapline
