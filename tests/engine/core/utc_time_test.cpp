// UTC time: its text form both ways, whole days between two times, and where
// the virtual and the real clock put it.
#include "engine/core/utc_time.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"

namespace wrapline {
namespace {

using namespace std::chrono;

// Builds a time in whole seconds from calendar parts, with midnight as the default. The parts are
// not checked, so callers must pass a real date.
UtcTime at(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

TEST(UtcTime, TextFormReadsBack) {
    // The year is padded to four digits, as in 0001. One second before the epoch is a count of -1,
    // which must round down to the day before; cutting toward zero would give 1970-01-01.
    const std::pair<UtcTime, const char*> cases[] = {
        {at(2026, 12, 24, 1, 2, 3), "2026-12-24 01:02:03"},
        {at(1970, 1, 1), "1970-01-01 00:00:00"},
        {at(2024, 2, 29, 23, 59, 59), "2024-02-29 23:59:59"},
        {at(1969, 12, 31, 23, 59, 59), "1969-12-31 23:59:59"},  // before the epoch
        {at(9999, 12, 31, 12, 0, 0), "9999-12-31 12:00:00"},
        {at(1, 1, 1), "0001-01-01 00:00:00"},
    };
    for (const auto& [time, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(utc_text(time), text);
        EXPECT_EQ(parse_utc_text(text), time);
    }
}

TEST(UtcTime, AnyOtherTextHasNoValue) {
    // Covers wrong shape, wrong field width, values out of range and days the month lacks.
    // "2026-1-24 01:02:03 " has the right length of 19 characters, so a length check alone would
    // pass it. "+1" and "0x" are forms that lenient number parsers accept.
    const char* bad[] = {
        "",
        "2026-12-24",
        "2026-12-24 01:02",
        "2026-12-24T01:02:03",
        "2026-12-24 01:02:03Z",
        " 2026-12-24 01:02:03",
        "2026-12-24 01:02:03 ",
        "2026/12/24 01:02:03",
        "26-12-24 01:02:03",
        "2026-1-24 01:02:03 ",
        "2026-13-01 00:00:00",
        "2026-00-10 00:00:00",
        "2026-02-29 00:00:00",  // not a leap year
        "2026-04-31 00:00:00",
        "2026-12-00 00:00:00",
        "2026-12-24 24:00:00",
        "2026-12-24 23:60:00",
        "2026-12-24 23:59:60",
        "2026-12-24 +1:02:03",
        "2026-12-24 0x:02:03",
        "12/24/2026 1:02:03 AM",
    };
    for (const char* text : bad) EXPECT_EQ(parse_utc_text(text), std::nullopt) << '"' << text << '"';
}

TEST(UtcTime, WholeDaysAreTruncatedTowardZero) {
    // Starting at noon makes a span of 23 hours cross midnight and still count as 0 days: elapsed
    // time matters, not the change of date.
    const UtcTime start = at(2026, 1, 1, 12);
    const std::pair<seconds, int64_t> cases[] = {
        {seconds{0}, 0},
        {hours{23} + minutes{59} + seconds{59}, 0},
        {hours{24}, 1},
        {days{2} + hours{23}, 2},
        {days{3}, 3},
        {days{3} - seconds{1}, 2},
        {-hours{23}, 0},
        {-(days{2} + hours{23}), -2},
        {-days{3}, -3},
        {days{366}, 366},
    };
    for (const auto& [span, whole] : cases) {
        SCOPED_TRACE(span.count());
        EXPECT_EQ(whole_days_between(start, start + span), whole);
        // Swapping the ends must only flip the sign. Rounding down would break that: minus 2 days
        // 23 hours would give -3, not -2.
        EXPECT_EQ(whole_days_between(start + span, start), -whole);
    }
    // Across a month and a leap day, by the calendar texts.
    EXPECT_EQ(whole_days_between(*parse_utc_text("2024-02-28 10:00:00"), *parse_utc_text("2024-03-01 09:59:59")), 1);
}

TEST(UtcTime, TheVirtualClockStartsAtAFixedDateAndRunsWithTheFrames) {
    EXPECT_EQ(utc_text(virtual_utc_start), "2026-01-01 00:00:00");
    VirtualClock clock(60);
    EXPECT_EQ(clock.utc_now(), virtual_utc_start);
    for (int i = 0; i < 59; ++i) clock.next_frame_seconds();
    EXPECT_EQ(clock.utc_now(), virtual_utc_start);  // 59 frames are not a second yet
    clock.next_frame_seconds();
    EXPECT_EQ(clock.utc_now(), virtual_utc_start + seconds{1});
    // 5400 frames are 90 s, which with the first second makes 91 s, or 00:01:31.
    for (int i = 0; i < 60 * 90; ++i) clock.next_frame_seconds();
    EXPECT_EQ(utc_text(clock.utc_now()), "2026-01-01 00:01:31");

    // A shift moves the UTC only.
    const double wall = clock.wall_ms();
    clock.shift_utc(days{3});
    EXPECT_EQ(utc_text(clock.utc_now()), "2026-01-04 00:01:31");
    // Shifts add up: one hour back from the time already moved by three days.
    clock.shift_utc(-hours{1});
    EXPECT_EQ(utc_text(clock.utc_now()), "2026-01-03 23:01:31");
    EXPECT_EQ(clock.wall_ms(), wall);
}

TEST(UtcTime, TheRealClockGivesTheSystemsUtc) {
    RealClock clock;
    // Cut to whole seconds like the clock's own reading; otherwise 10.7 s taken before would
    // exceed a reading of 10 s. The order holds as long as the system clock is not set back in
    // between.
    const UtcTime before = floor<seconds>(system_clock::now());
    const UtcTime now = clock.utc_now();
    const UtcTime after = floor<seconds>(system_clock::now());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

}  // namespace
}  // namespace wrapline
