/*
 * Converts whole-second UTC times to and from one fixed text form and counts the days between two
 * times. Reading checks the layout first, then digits, then ranges, and only then builds a time,
 * so malformed text gives an empty result.
 */
#include "engine/core/utc_time.h"

#include <cstdio>

namespace wrapline {

namespace chr = std::chrono;

std::string utc_text(UtcTime time) {
    // Floor, not truncation, keeps the time of day positive before 1970: one second before the
    // epoch becomes the previous day at 23:59:59.
    const chr::sys_days day = chr::floor<chr::days>(time);
    const chr::year_month_day date{day};
    const chr::hh_mm_ss clock{time - day};
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), int(clock.hours().count()), int(clock.minutes().count()),
                  int(clock.seconds().count()));
    return text;
}

namespace {

// The digits at [at, at + count), or -1 when one of them is not a digit.
int digits(std::string_view text, size_t at, size_t count) {
    // Reads without a bounds check, so the caller must have checked the length of the text.
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<UtcTime> parse_utc_text(std::string_view text) {
    // "YYYY-MM-DD HH:MM:SS"
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const chr::year_month_day date{chr::year{year}, chr::month{unsigned(month)}, chr::day{unsigned(day)}};
    // The calendar check catches what the digit checks let through: month 13, day 0, or
    // 2026-02-29, which is not in a leap year.
    if (!date.ok()) return std::nullopt;
    return chr::sys_days{date} + chr::hours{hour} + chr::minutes{minute} + chr::seconds{second};
}

int64_t whole_days_between(UtcTime from, UtcTime to) {
    return chr::duration_cast<chr::days>(to - from).count();
}

}  // namespace wrapline
