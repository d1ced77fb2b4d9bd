#pragma once
// Calendar time in UTC, whole seconds, and its one text form:
// "YYYY-MM-DD HH:MM:SS" ("2026-12-24 01:02:03"), always UTC, always 19
// characters. Stored dates (the last refresh of a cache) use this form, so a
// text written by one run reads back in the next.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wrapline {

using UtcTime = std::chrono::sys_seconds;

// The fixed UTC the virtual clock starts at: 2026-01-01 00:00:00.
inline constexpr UtcTime virtual_utc_start =
    std::chrono::sys_days{std::chrono::year{2026} / std::chrono::January / 1};

// The text form; years outside 0000-9999 do not read back.
std::string utc_text(UtcTime time);
// The text form back; anything else (another layout, a day that does not
// exist, blanks around it) gives no value.
std::optional<UtcTime> parse_utc_text(std::string_view text);
// Whole days from `from` to `to`, truncated toward zero: 2 days 23 hours is 2,
// and a span going back gives a negative count.
int64_t whole_days_between(UtcTime from, UtcTime to);

}  // namespace wrapline
