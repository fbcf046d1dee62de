// A source of "now". Every clock keeps its instant as UTC ticks and derives
// the local date-time and the Unix milliseconds from it, so the two always
// agree.
//
//   int64_t now = platform::Trusted().NowTicks();        // local date-time, ticks
//   int64_t seconds = platform::Device().UnixMs() / 1000;
//
// Implementations: DeviceClock (the system clock), TrustedClock (follows the
// boot-time clock, never runs backwards), GameTimeClock (follows simulated
// time), FakeClock (tests). The boot-time clock is a BootClock.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;

    // The current instant: 100 ns ticks since 0001-01-01 00:00 UTC.
    virtual int64_t UtcTicks() = 0;

    // The current local date-time (machine's time zone) as ticks.
    int64_t NowTicks();
    // Milliseconds since 1970-01-01 00:00 UTC, the fraction dropped.
    int64_t UnixMs();
};

}  // namespace platform
