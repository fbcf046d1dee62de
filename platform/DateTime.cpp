/*
 * Converts between tick counts, calendar fields, display and stored text, Unix milliseconds and
 * local time. Calendar work goes through a day number counted from 1970, shifted by
 * kDaysFromYear1ToUnixEpoch to match ticks that start at year 1. Conversions between local time
 * and UTC ask the C library for the zone offset at the instant in question. Most tick inputs are
 * clamped before use, while TicksFromCivil and ParseTicks refuse bad input with an empty optional.
 */
#include "platform/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {

constexpr int64_t kDaysFromYear1ToUnixEpoch = kUnixEpochTicks / kTicksPerDay;  // 719 162

int64_t Clamp(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, kMaxTicks); }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1..12, as it indexes the table.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's
// days_from_civil: eras of 400 years starting on 1 March).
int64_t DaysFromCivil(int year, int month, int day) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the end of the counted year.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // The term (153 * m + 2) / 5 gives the days before month m counted from March: 0, 31, 61, 92
    // and so on.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the era is 4, the year of era 369 and the day of year 306, so the day of era
    // is 135080; 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil, going from era to year, then to the month counted from March.
void CivilFromDays(int64_t daysSinceUnixEpoch, int& year, int& month, int& day) {
    const int64_t z = daysSinceUnixEpoch + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365, so that the last day of a leap year does not
    // spill into the next. Day of era 135080 gives (135080 - 92 + 3 - 0) / 365 = 369.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Rounds down where plain division rounds toward zero: one tick before 1970 belongs to second -1,
// not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Offset of local time from UTC at a UTC instant, in ticks.
int64_t LocalOffsetTicks(int64_t utcTicks) {
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
    std::tm local{};
    // When the library cannot convert the instant, local time is taken to equal UTC.
    if (!localtime_r(&seconds, &local)) return 0;
    // tm_gmtoff is in seconds, positive east of Greenwich, and includes daylight-saving time.
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace

std::optional<int64_t> TicksFromCivil(const CivilDateTime& c) {
    if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12) return std::nullopt;
    // Relies on the month check above, because DaysInMonth does not check its argument.
    if (c.day < 1 || c.day > DaysInMonth(c.year, c.month)) return std::nullopt;
    // Second 60 is refused, so a leap second has no tick value.
    if (c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59)
        return std::nullopt;
    if (c.subsecondTicks < 0 || c.subsecondTicks >= kTicksPerSecond) return std::nullopt;
    const int64_t days = DaysFromCivil(c.year, c.month, c.day) + kDaysFromYear1ToUnixEpoch;
    return days * kTicksPerDay + c.hour * kTicksPerHour + c.minute * kTicksPerMinute + c.second * kTicksPerSecond +
           c.subsecondTicks;
}

CivilDateTime CivilFromTicks(int64_t ticks) {
    // Keeps the year in 1..9999 and the remainders below non-negative.
    ticks = Clamp(ticks);
    CivilDateTime c;
    CivilFromDays(ticks / kTicksPerDay - kDaysFromYear1ToUnixEpoch, c.year, c.month, c.day);
    int64_t ofDay = ticks % kTicksPerDay;
    c.hour = static_cast<int>(ofDay / kTicksPerHour);
    ofDay %= kTicksPerHour;
    c.minute = static_cast<int>(ofDay / kTicksPerMinute);
    ofDay %= kTicksPerMinute;
    c.second = static_cast<int>(ofDay / kTicksPerSecond);
    c.subsecondTicks = ofDay % kTicksPerSecond;
    return c;
}

int DayOfYear(int64_t ticks) {
    const CivilDateTime c = CivilFromTicks(ticks);
    // For 1 March of a leap year the difference is 31 + 29 = 60, so the result is 61.
    return static_cast<int>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1)) + 1;
}

std::string ShortDate(int64_t ticks) {
    const CivilDateTime c = CivilFromTicks(ticks);
    char text[16];
    std::snprintf(text, sizeof text, "%d/%d/%04d", c.month, c.day, c.year);
    return text;
}

std::string ShortTime(int64_t ticks) {
    const CivilDateTime c = CivilFromTicks(ticks);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d %s", hour12, c.minute, c.hour < 12 ? "AM" : "PM");
    return text;
}

std::string TicksText(int64_t ticks) { return std::to_string(ticks); }

std::optional<int64_t> ParseTicks(std::string_view text) {
    // from_chars would accept a minus sign, so the first character must be a digit.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses trailing characters ("12x"), int64 overflow and values past the last tick; leading
    // zeros pass.
    if (error != std::errc() || end != text.data() + text.size() || value > kMaxTicks) return std::nullopt;
    return value;
}

int64_t UnixMsFromTimePoint(std::chrono::system_clock::time_point instant) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
}

int64_t SystemUnixMs() { return UnixMsFromTimePoint(std::chrono::system_clock::now()); }

int64_t SystemUtcTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return Clamp(kUnixEpochTicks + std::chrono::duration_cast<Ticks>(sinceEpoch).count());
}

int64_t UtcTicksFromUnixMs(int64_t unixMs) {
    constexpr int64_t kMinMs = -kUnixEpochTicks / kTicksPerMillisecond;
    constexpr int64_t kMaxMs = (kMaxTicks - kUnixEpochTicks) / kTicksPerMillisecond;
    // Clamping before the multiplication keeps it from overflowing. The lowest input gives tick 0;
    // the highest ends 9 999 ticks short of kMaxTicks, as it is a whole millisecond.
    return kUnixEpochTicks + std::clamp(unixMs, kMinMs, kMaxMs) * kTicksPerMillisecond;
}

int64_t UnixMsFromUtcTicks(int64_t utcTicks) { return (Clamp(utcTicks) - kUnixEpochTicks) / kTicksPerMillisecond; }

int64_t LocalTicksFromUtcTicks(int64_t utcTicks) {
    utcTicks = Clamp(utcTicks);
    // Clamped again, since the offset can push a time near either end out of range.
    return Clamp(utcTicks + LocalOffsetTicks(utcTicks));
}

int64_t UtcTicksFromLocalTicks(int64_t localTicks) {
    localTicks = Clamp(localTicks);
    // The offset depends on the instant we are looking for: guess with the
    // offset at the local reading taken as UTC, then correct once.
    const int64_t guess = localTicks - LocalOffsetTicks(localTicks);
    // Say the zone goes from UTC-5 to UTC-4 at 07:00 UTC and the local time is 03:30. The first
    // offset is -5 h, so the guess is 08:30; there the offset is -4 h, and the result is 07:30
    // UTC.
    return Clamp(localTicks - LocalOffsetTicks(guess));
}

int64_t LocalTicksFromUnixMs(int64_t unixMs) { return LocalTicksFromUtcTicks(UtcTicksFromUnixMs(unixMs)); }

int64_t UnixMsFromLocalTicks(int64_t localTicks) { return UnixMsFromUtcTicks(UtcTicksFromLocalTicks(localTicks)); }

}  // namespace platform
