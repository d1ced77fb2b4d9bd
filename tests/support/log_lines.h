#pragma once
// Looks for log lines by a part of their text.

#include <cstddef>
#include <string_view>

#include "engine/core/log.h"

namespace wrapline::testing {

inline size_t count_logged(const Log& log, std::string_view part) {
    size_t n = 0;
    for (auto& line : log.lines())
        if (line.text.find(part) != std::string::npos) ++n;
    return n;
}

inline bool logged(const Log& log, std::string_view part) { return count_logged(log, part) > 0; }

}  // namespace wrapline::testing
