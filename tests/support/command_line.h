#pragma once
// The game's command line run in-process, as `wrapline ARGS...` would be.

#include <string>
#include <vector>

#include "app/cli.h"

namespace wrapline::testing {

inline int run_wrapline(std::vector<std::string> args) {
    args.insert(args.begin(), "wrapline");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return run_command_line(int(argv.size()), argv.data());
}

}  // namespace wrapline::testing
