/*
 * Holds a single instant in UTC ticks; local times and Unix milliseconds are converted when set.
 */
#include "platform/FakeClock.h"

#include <cmath>

#include "platform/DateTime.h"

namespace platform {

FakeClock::FakeClock() : FakeClock(*TicksFromCivil({.year = 2026, .month = 1, .day = 1, .hour = 12})) {}

void FakeClock::SetNowTicks(int64_t localTicks) { utcTicks_ = UtcTicksFromLocalTicks(localTicks); }

void FakeClock::SetUnixMs(int64_t unixMs) { utcTicks_ = UtcTicksFromUnixMs(unixMs); }

void FakeClock::AdvanceSeconds(double seconds) {
    // Rounds to the nearest tick: 0.25 s adds 2 500 000, and negative seconds move back.
    utcTicks_ += std::llround(seconds * static_cast<double>(kTicksPerSecond));
}

}  // namespace platform
