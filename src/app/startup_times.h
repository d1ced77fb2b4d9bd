#pragma once
// The moments of a start, for the start-up benchmark. With the environment
// variable WRAPLINE_STARTUP_TIMES set, headless play writes them to stderr as
// CLOCK_MONOTONIC nanoseconds (the clock every process shares, so the one
// who spawned the process subtracts its own reading from just before) and
// ends once the remote configuration has reached the game:
//   startup first-frame NS      the loading scene's first frame is done
//   startup jvm-start NS        the JVM began to start (its bridge thread)
//   startup jvm-ready NS        the JVM runs and the bridge's classes are loaded
//   startup config-answer NS    the frame the record was read in is done

#include <cstdint>
#include <cstdio>

namespace wrapline {

class Runtime;

class StartupTimes {
public:
    // Whether the environment asks for the moments.
    static bool wanted();
    explicit StartupTimes(std::FILE* out) : out_(out) {}
    // After each frame; true once the configuration has come and play should end.
    bool after_frame(Runtime& rt);

private:
    void write(const char* moment, int64_t nanoseconds);
    std::FILE* out_;
    bool first_frame_ = false;
};

}  // namespace wrapline
