#pragma once
// Transcripts of physics events for the world and system tests: what
// happened each step as text, with runs of equal steps collapsed so a long
// rest reads as one entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics_types.h"

namespace wrapline::testing {

class Transcript {
public:
    // One entry; the same as the last one only counts it again.
    void record(const std::string& entry) {
        if (!entries_.empty() && entries_.back() == entry) {
            ++repeats_.back();
        } else {
            entries_.push_back(entry);
            repeats_.push_back(1);
        }
    }

    // "a b x3": a repeated entry carries its count.
    std::string counted(const char* separator = " ") const {
        std::string out;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (i > 0) out += separator;
            out += entries_[i];
            if (repeats_[i] > 1) out += "x" + std::to_string(repeats_[i]);
        }
        return out;
    }

    // "a | b+": a repeated entry is marked, not counted.
    std::string marked(const char* separator = " | ") const {
        std::string out;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (i > 0) out += separator;
            out += entries_[i];
            if (repeats_[i] > 1) out += "+";
        }
        return out;
    }

private:
    std::vector<std::string> entries_;
    std::vector<int> repeats_;
};

// Records one step of a physics world (3D or 2D): "." for no events, else
// "kind(user_a,user_b)" per event, after checking the users match the bodies.
template <class PhysicsWorldT>
void record_step(const PhysicsWorldT& world, Transcript& out) {
    if (world.events().empty()) out.record(".");
    for (const auto& e : world.events()) {
        EXPECT_EQ(world.user(e.a).value_or(~0ull), e.user_a);
        EXPECT_EQ(world.user(e.b).value_or(~0ull), e.user_b);
        out.record(std::string(contact_kind_name(e.kind)) + "(" + std::to_string(e.user_a) + "," +
                   std::to_string(e.user_b) + ")");
    }
}

}  // namespace wrapline::testing
