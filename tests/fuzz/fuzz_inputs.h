#pragma once
// The readers of outside input, one entry per fuzz target. Each takes any
// bytes and must end without a crash, a hang or a sanitizer report; what it
// reads is thrown away. The libFuzzer mains (fuzz_main.cpp) and the unit test
// replaying tests/fuzz/regressions/ call the same functions.

#include <string_view>
#include <vector>

namespace wrapline::fuzz {

struct Target {
    const char* name;  // also the folder of its seeds and regression cases
    void (*read)(std::string_view bytes);
};

const std::vector<Target>& targets();

}  // namespace wrapline::fuzz
