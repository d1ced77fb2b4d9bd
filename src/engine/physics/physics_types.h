#pragma once
// Plain types shared by the 3D and 2D physics worlds. No physics library
// header reaches past the worlds' .cpp files.

#include <cstdint>

namespace wrapline {

enum class BodyKind : uint8_t {
    Static,     // a collider without a rigid body: never moved by physics
    Dynamic,    // moved by the solver
    Kinematic,  // moved by code only, pushes dynamic bodies
};

enum class ContactKind : uint8_t {
    Begin,         // solid pair started touching this step
    Stay,          // solid pair still touching (3D only)
    End,           // solid pair stopped touching
    TriggerEnter,  // a pair with a trigger (sensor) side started overlapping
    TriggerLeave,  // ...and stopped
};

inline const char* contact_kind_name(ContactKind kind) {
    switch (kind) {
        case ContactKind::Begin: return "begin";
        case ContactKind::Stay: return "stay";
        case ContactKind::End: return "end";
        case ContactKind::TriggerEnter: return "enter";
        case ContactKind::TriggerLeave: return "leave";
    }
    return "?";
}

}  // namespace wrapline
