// A clock that a test sets and moves by hand.
//
//   platform::FakeClock clock;                        // 2026-01-01 12:00 local
//   clock.SetNowTicks(platform::TicksFromCivil({.year = 2026, .month = 3, .day = 1, .hour = 23}).value());
//   clock.AdvanceSeconds(22 * 3600);
//
// Local times are turned into instants with the machine's time zone.
#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace platform {

class FakeClock : public Clock {
public:
    FakeClock();
    explicit FakeClock(int64_t localTicks) { SetNowTicks(localTicks); }

    int64_t UtcTicks() override { return utcTicks_; }

    void SetNowTicks(int64_t localTicks);
    void SetUtcTicks(int64_t utcTicks) { utcTicks_ = utcTicks; }
    void SetUnixMs(int64_t unixMs);
    void Advance(int64_t ticks) { utcTicks_ += ticks; }
    void AdvanceSeconds(double seconds);

private:
    int64_t utcTicks_ = 0;
};

}  // namespace platform
