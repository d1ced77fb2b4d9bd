#pragma once
// Where frame time, wall-clock time and the calendar time in UTC come from.
// The window uses the real clock; scenarios and tests a virtual one, on which
// wall-clock waits and the UTC advance with the frames so every run repeats
// exactly.

#include <chrono>
#include <cmath>

#include "engine/core/utc_time.h"

namespace wrapline {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started.
    virtual double wall_ms() const = 0;
    // The time the next frame covers, in seconds.
    virtual double next_frame_seconds() = 0;
    // A virtual frame waits for the other threads' answers due in it; a real
    // one never waits.
    virtual bool is_virtual() const = 0;
    // The calendar time now.
    virtual UtcTime utc_now() const = 0;
};

class VirtualClock : public Clock {
public:
    explicit VirtualClock(double fps = 60) : frame_seconds_(1.0 / fps) {}
    double wall_ms() const override { return ms_; }
    double next_frame_seconds() override {
        ms_ += frame_seconds_ * 1000.0;
        return frame_seconds_;
    }
    bool is_virtual() const override { return true; }
    // From virtual_utc_start, plus the virtual time run so far, plus every shift.
    UtcTime utc_now() const override {
        // The frames add up in floating point; a second that is all but over counts.
        const auto run = std::chrono::seconds{static_cast<int64_t>(std::floor(ms_ / 1000.0 + 1e-6))};
        return virtual_utc_start + run + shift_;
    }
    // Moves the UTC only (a script's "three days later"); game time and the
    // wall-clock waits stay where they are.
    void shift_utc(std::chrono::seconds by) { shift_ += by; }
    void set_fps(double fps) { frame_seconds_ = 1.0 / fps; }
    double frame_seconds() const { return frame_seconds_; }

private:
    double frame_seconds_;
    double ms_ = 0;
    std::chrono::seconds shift_{0};
};

class RealClock : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()), last_(start_) {}
    double wall_ms() const override {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }
    double next_frame_seconds() override {
        auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        // A stall (a debugger, a dragged window) must not become one huge step.
        return dt > 0.1 ? 0.1 : dt;
    }
    bool is_virtual() const override { return false; }
    UtcTime utc_now() const override {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    }

private:
    std::chrono::steady_clock::time_point start_, last_;
};

}  // namespace wrapline
