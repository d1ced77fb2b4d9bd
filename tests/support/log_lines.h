#pragma once
// Reading a runtime's log in tests: the lines written since a mark.

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace wrapline::testing {

// Lines since `from` that contain `part`, in order.
inline std::vector<std::string> log_lines(const Log& log, const std::string& part, size_t from = 0) {
    std::vector<std::string> out;
    const auto& all = log.lines();
    for (size_t i = from; i < all.size(); ++i)
        if (all[i].text.find(part) != std::string::npos) out.push_back(all[i].text);
    return out;
}

}  // namespace wrapline::testing
