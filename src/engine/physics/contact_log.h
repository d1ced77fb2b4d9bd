#pragma once
// A record of every contact and trigger event the physics worlds report, one
// line each, for comparing two builds step for step. Off unless the
// environment names a file in WRAPLINE_CONTACT_LOG; lines are appended, so the
// sessions of one run follow one another.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_2d.h"

namespace wrapline {

class World;

class ContactLog {
public:
    ContactLog();
    ~ContactLog();
    ContactLog(const ContactLog&) = delete;
    ContactLog& operator=(const ContactLog&) = delete;

    bool on() const { return out_ != nullptr; }
    // One fixed step's events of both worlds, the objects named by path and id.
    void write(const World& objects, const std::vector<ContactEvent>& events,
               const std::vector<ContactEvent2D>& events_2d);

private:
    std::FILE* out_ = nullptr;
    uint64_t step_ = 0;
};

}  // namespace wrapline
