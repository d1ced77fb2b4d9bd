#pragma once
// Reading a runtime's log in tests: lines by a part of their text, and the
// lines written since a mark.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace wrapline::testing {

inline size_t count_logged(const Log& log, std::string_view part) {
    size_t n = 0;
    for (auto& line : log.lines())
        if (line.text.find(part) != std::string::npos) ++n;
    return n;
}

inline bool logged(const Log& log, std::string_view part) { return count_logged(log, part) > 0; }

// Lines since `from` that contain `part`, in order.
inline std::vector<std::string> log_lines(const Log& log, const std::string& part, size_t from = 0) {
    std::vector<std::string> out;
    const auto& all = log.lines();
    for (size_t i = from; i < all.size(); ++i)
        if (all[i].text.find(part) != std::string::npos) out.push_back(all[i].text);
    return out;
}

}  // namespace wrapline::testing
