/*
 * Checks the tick arithmetic: civil dates to ticks and back, day numbers, short texts, parsing,
 * Unix milliseconds and local time. Ticks count from 1 January of year 1, at 10,000,000 per
 * second, and run up to kMaxTicks, the last tick of year 9999. Most expectations pair a conversion
 * with its inverse or with a literal worked out separately. The local time tests set TZ through a
 * ScopedEnv first, so their results do not depend on the machine's own zone.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include "tests/platform/ScopedEnv.h"

using namespace platform;
using platformtest::ScopedEnv;

namespace {

// Shorthand for dates known to exist: TicksFromCivil gives an empty optional for an impossible
// date, and `value()` then throws, which fails the test instead of yielding a wrong tick count.
int64_t Ticks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return TicksFromCivil({.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second})
        .value();
}

TEST(DateTimeTest, CivilDateTimesMatchKnownTickCounts) {
    // Expected values from an independent proleptic Gregorian calendar.
    struct Case {
        CivilDateTime civil;
        int64_t ticks;
    };
    const Case cases[] = {
        {{.year = 1, .month = 1, .day = 1}, 0},
        {{.year = 1970, .month = 1, .day = 1}, kUnixEpochTicks},
        {{.year = 1600, .month = 3, .day = 1, .second = 1}, 504646848010000000},
        {{.year = 1999, .month = 12, .day = 31}, 630821952000000000},
        {{.year = 2000, .month = 2, .day = 29, .hour = 12, .minute = 34, .second = 56}, 630874244960000000},
        {{.year = 2026, .month = 3, .day = 7, .hour = 23, .minute = 59, .second = 59}, 639085247990000000},
        {{.year = 9999, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 59, .subsecondTicks = 9999999},
         kMaxTicks},
    };
    for (const Case& c : cases) {
        // Both directions are checked, so an error that cancels itself out in a round trip still
        // shows against the literal tick count.
        EXPECT_EQ(TicksFromCivil(c.civil), c.ticks) << c.ticks;
        EXPECT_EQ(CivilFromTicks(c.ticks), c.civil) << c.ticks;
    }
}

TEST(DateTimeTest, RejectsDatesThatDoNotExist) {
    // Each entry breaks one rule. 1900 and 2100 divide by 100 but not by 400, so they have no 29
    // February, while 2000 below does. Years run from 1 to 9999, hours stop at 23, and
    // subsecondTicks must stay below a full second.
    const CivilDateTime invalid[] = {
        {.year = 1900, .month = 2, .day = 29},  {.year = 2100, .month = 2, .day = 29},
        {.year = 2023, .month = 2, .day = 29},  {.year = 2024, .month = 4, .day = 31},
        {.year = 2024, .month = 13, .day = 1},  {.year = 2024, .month = 0, .day = 1},
        {.year = 2024, .month = 1, .day = 0},   {.year = 0, .month = 12, .day = 31},
        {.year = 10000, .month = 1, .day = 1},  {.year = 2024, .month = 1, .day = 1, .hour = 24},
        {.year = 2024, .month = 1, .day = 1, .minute = 60}, {.year = 2024, .month = 1, .day = 1, .second = -1},
        {.year = 2024, .month = 1, .day = 1, .subsecondTicks = kTicksPerSecond},
    };
    for (const CivilDateTime& c : invalid)
        EXPECT_FALSE(TicksFromCivil(c)) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_TRUE(TicksFromCivil({.year = 2000, .month = 2, .day = 29}));
    EXPECT_TRUE(TicksFromCivil({.year = 2024, .month = 2, .day = 29}));
}

TEST(DateTimeTest, ConsecutiveDaysAreOneDayApartAcrossTheWholeRange) {
    // Walks the calendar a day at a time through a few centuries and in big
    // steps through the rest, checking the day arithmetic against itself.
    int64_t previous = -1;
    int previousYear = 0;
    for (int64_t ticks = 0; ticks <= kMaxTicks;) {
        const CivilDateTime c = CivilFromTicks(ticks);
        ASSERT_EQ(TicksFromCivil(c), ticks);
        const int dayOfYear = DayOfYear(ticks);
        // Neighbouring days are compared only after a one-day step. After a 37-day jump the
        // difference does not match and just the round trip above is checked.
        if (previous >= 0 && ticks - previous == kTicksPerDay) {
            if (c.year != previousYear)
                ASSERT_EQ(dayOfYear, 1) << ticks;
            else
                ASSERT_EQ(dayOfYear, DayOfYear(previous) + 1) << ticks;
        }
        previous = ticks;
        previousYear = c.year;
        // Single-day steps cover the first years, the last years and 1896 to 2104, which holds the
        // plain century years 1900 and 2100 as well as the leap century 2000. Elsewhere 37-day
        // steps keep the walk short, and since 37 does not divide 365 or 366 they land on shifting
        // dates from year to year.
        const bool dense = (c.year >= 1 && c.year < 5) || (c.year >= 1896 && c.year <= 2104) || c.year >= 9996;
        ticks += dense ? kTicksPerDay : 37 * kTicksPerDay;
    }
}

TEST(DateTimeTest, DayOfYear) {
    EXPECT_EQ(DayOfYear(Ticks(2024, 1, 1)), 1);
    // 31 + 29 + 1 = 61 in a leap year, against 60 in the next line's common year; the late hour
    // must not push the count to the next day.
    EXPECT_EQ(DayOfYear(Ticks(2024, 3, 1, 23, 59)), 61);
    EXPECT_EQ(DayOfYear(Ticks(2023, 3, 1)), 60);
    EXPECT_EQ(DayOfYear(Ticks(2024, 12, 31)), 366);
    EXPECT_EQ(DayOfYear(Ticks(2023, 12, 31)), 365);
}

TEST(DateTimeTest, ShortDateAndTimeTexts) {
    struct Case {
        int64_t ticks;
        const char* date;
        const char* time;
    };
    // Hours 0 and 12 both print as 12, told apart by AM and PM, and 13:07 becomes 1:07 PM. Seconds
    // are cut off, not rounded: 11:59:59 stays 11:59 AM.
    const Case cases[] = {
        {0, "1/1/0001", "12:00 AM"},
        {Ticks(2026, 3, 7, 0, 5), "3/7/2026", "12:05 AM"},
        {Ticks(2026, 3, 7, 9, 30), "3/7/2026", "9:30 AM"},
        {Ticks(2026, 3, 7, 11, 59, 59), "3/7/2026", "11:59 AM"},
        {Ticks(2026, 3, 7, 12, 0), "3/7/2026", "12:00 PM"},
        {Ticks(2026, 11, 27, 13, 7), "11/27/2026", "1:07 PM"},
        {kMaxTicks, "12/31/9999", "11:59 PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortDate(c.ticks), c.date);
        EXPECT_EQ(ShortTime(c.ticks), c.time);
    }
}

TEST(DateTimeTest, ParseTicksTakesDecimalDigitsInRangeOnly) {
    EXPECT_EQ(ParseTicks("0"), 0);
    EXPECT_EQ(ParseTicks("639085247990000000"), 639085247990000000);
    EXPECT_EQ(ParseTicks("007"), 7);
    EXPECT_EQ(ParseTicks(TicksText(kMaxTicks)), kMaxTicks);
    EXPECT_EQ(ParseTicks(TicksText(1234567)), 1234567);
    // Signs, blanks, fractions, exponents and hex are refused. 3155378976000000000 is one above
    // kMaxTicks, and the last text does not even fit 64 bits, so the parser has to notice overflow
    // as well as range.
    for (const char* bad : {"", "-1", "+1", " 1", "1 ", "1.0", "1e5", "0x10", "abc", "3155378976000000000",
                            "99999999999999999999999"})
        EXPECT_FALSE(ParseTicks(bad)) << '"' << bad << '"';
}

TEST(DateTimeTest, UnixMillisecondsDropTheFraction) {
    // A millisecond is 10,000 ticks, so 19999 ticks are 1.9999 ms. The fraction is dropped toward
    // zero on both sides of the epoch, giving 1 and -1; rounding down would give -2 for the
    // second.
    EXPECT_EQ(UnixMsFromUtcTicks(kUnixEpochTicks + 19999), 1);
    EXPECT_EQ(UnixMsFromUtcTicks(kUnixEpochTicks - 19999), -1);
    EXPECT_EQ(UtcTicksFromUnixMs(1'700'000'000'123), kUnixEpochTicks + 1'700'000'000'123 * kTicksPerMillisecond);
    const auto instant = std::chrono::system_clock::time_point(std::chrono::microseconds(1'700'000'000'123'999));
    EXPECT_EQ(UnixMsFromTimePoint(instant), 1'700'000'000'123);
}

TEST(DateTimeTest, LocalTimeFollowsTheTimeZone) {
    const int64_t summerNoonUtc = Ticks(2026, 7, 1, 12);
    const int64_t winterNoonUtc = Ticks(2026, 1, 15, 12);
    struct Case {
        const char* zone;
        int64_t summerLocal, winterLocal;
    };
    // POSIX zone strings count hours west of Greenwich, so `IST-5:30` lies 5:30 ahead of UTC and
    // noon becomes 17:30. The EST5EDT rule has daylight time from the second Sunday in March to
    // the first in November: noon UTC is 8:00 in July and 7:00 in January.
    const Case cases[] = {
        {"UTC0", Ticks(2026, 7, 1, 12), Ticks(2026, 1, 15, 12)},
        {"EST5EDT,M3.2.0,M11.1.0", Ticks(2026, 7, 1, 8), Ticks(2026, 1, 15, 7)},
        {"IST-5:30", Ticks(2026, 7, 1, 17, 30), Ticks(2026, 1, 15, 17, 30)},
    };
    for (const Case& c : cases) {
        ScopedEnv tz("TZ", c.zone);
        EXPECT_EQ(LocalTicksFromUtcTicks(summerNoonUtc), c.summerLocal) << c.zone;
        EXPECT_EQ(LocalTicksFromUtcTicks(winterNoonUtc), c.winterLocal) << c.zone;
        EXPECT_EQ(UtcTicksFromLocalTicks(c.summerLocal), summerNoonUtc) << c.zone;
        EXPECT_EQ(UtcTicksFromLocalTicks(c.winterLocal), winterNoonUtc) << c.zone;
        // The odd 789 ms show that the trip through local time keeps the part below a second.
        const int64_t ms = UnixMsFromUtcTicks(summerNoonUtc) + 789;
        EXPECT_EQ(UnixMsFromLocalTicks(LocalTicksFromUnixMs(ms)), ms) << c.zone;
    }
}

TEST(DateTimeTest, LocalTimeOfTheUnixEpochWestOfGreenwich) {
    ScopedEnv tz("TZ", "EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(LocalTicksFromUnixMs(0), Ticks(1969, 12, 31, 19));
    EXPECT_EQ(LocalTicksFromUnixMs(0) - kUnixEpochTicks, -5 * kTicksPerHour);
}

TEST(DateTimeTest, ConversionsStayInRange) {
    // In a zone ahead of UTC the last tick would go past kMaxTicks in local time, and local tick 0
    // would fall 5:30 before zero in UTC. Both are held at the limit instead.
    ScopedEnv tz("TZ", "IST-5:30");
    EXPECT_EQ(LocalTicksFromUtcTicks(kMaxTicks), kMaxTicks);
    EXPECT_EQ(UtcTicksFromLocalTicks(0), 0);
    // The extreme millisecond counts would overflow when multiplied into ticks; they saturate, the
    // upper one at the same result as the last whole millisecond in range.
    EXPECT_EQ(UtcTicksFromUnixMs(INT64_MAX), UtcTicksFromUnixMs((kMaxTicks - kUnixEpochTicks) / kTicksPerMillisecond));
    EXPECT_EQ(UtcTicksFromUnixMs(INT64_MIN), 0);
}

}  // namespace
