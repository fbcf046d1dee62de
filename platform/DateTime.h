// Date-times as ticks: 100-nanosecond intervals since 0001-01-01 00:00 in the
// proleptic Gregorian calendar, held in an int64. The game stores local
// date-times this way ("local ticks"); the clocks keep instants as "UTC ticks"
// (the same count on the UTC time line) so that a change of time zone or
// daylight-saving time never moves an instant.
//
//   int64_t t = platform::TicksFromCivil({.year = 2026, .month = 3, .day = 1, .hour = 23}).value();
//   platform::ShortDate(t) + " " + platform::ShortTime(t);   // "3/1/2026 11:00 PM"
//   store.SetString("last_loginTime", platform::TicksText(t));
//   std::optional<int64_t> back = platform::ParseTicks(store.GetString("last_loginTime"));
//
// Unix milliseconds are milliseconds from 1970-01-01 00:00 UTC, the fraction
// dropped (truncated toward zero). Conversions between local and UTC use the
// machine's time zone (TZ); results are clamped to [0, kMaxTicks].
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
// 1970-01-01 00:00.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// 9999-12-31 23:59:59.9999999, the last representable tick.
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

// A calendar date and time of day.
struct CivilDateTime {
    int year = 1;    // 1..9999
    int month = 1;   // 1..12
    int day = 1;     // 1..days in the month
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    int64_t subsecondTicks = 0;  // 0..9 999 999, in 100 ns units

    bool operator==(const CivilDateTime&) const = default;
};

// Ticks of a date-time; empty when a field is out of range (e.g. 2/30).
std::optional<int64_t> TicksFromCivil(const CivilDateTime& civil);
// The date-time of a tick count (clamped to [0, kMaxTicks] first).
CivilDateTime CivilFromTicks(int64_t ticks);
// 1 for 1 January .. 365 or 366 for 31 December.
int DayOfYear(int64_t ticks);

// "M/d/yyyy", e.g. "3/7/2026"; year 1 is "1/1/0001".
std::string ShortDate(int64_t ticks);
// "h:mm AM" or "h:mm PM", e.g. "12:05 AM", "9:30 PM".
std::string ShortTime(int64_t ticks);

// Stored form: the decimal digits of the tick count ("0" for year 1).
std::string TicksText(int64_t ticks);
// Decimal digits only (no sign, no blanks), value in [0, kMaxTicks].
std::optional<int64_t> ParseTicks(std::string_view text);

// Unix milliseconds of a system-clock instant, and of now.
int64_t UnixMsFromTimePoint(std::chrono::system_clock::time_point instant);
int64_t SystemUnixMs();
// Current system time as UTC ticks (full 100 ns resolution).
int64_t SystemUtcTicks();

int64_t UtcTicksFromUnixMs(int64_t unixMs);
int64_t UnixMsFromUtcTicks(int64_t utcTicks);
// Between UTC and local wall-clock time in the machine's time zone. A local
// time that falls in a daylight-saving gap or overlap maps to one of the
// candidate instants.
int64_t LocalTicksFromUtcTicks(int64_t utcTicks);
int64_t UtcTicksFromLocalTicks(int64_t localTicks);
int64_t LocalTicksFromUnixMs(int64_t unixMs);
int64_t UnixMsFromLocalTicks(int64_t localTicks);

}  // namespace platform
