// The clock for days, cooldowns, free coins and shop timers: it resists
// changes of the device clock. A run starts at max(device now, the high-water
// mark stored by earlier runs) and from there follows a monotonic clock, so
// it never runs backwards, within a run or across runs.
//
//   platform::TrustedClock trusted(deviceClock, store);
//   int64_t now = trusted.NowTicks();
//   ...
//   trusted.WriteHighWaterMark();   // at shutdown
//
// Tests pass a monotonic source they move by hand.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Clock.h"
#include "platform/ClockHighWaterMark.h"
#include "platform/SettingsStore.h"

namespace platform {

class TrustedClock : public Clock {
public:
    // Ticks of a clock that never jumps; any origin.
    using MonotonicSource = std::function<int64_t()>;
    static int64_t SteadyTicks();

    TrustedClock(Clock& device, SettingsStore& store, MonotonicSource monotonic = SteadyTicks);

    int64_t UtcTicks() override;
    // Stores the current instant as the high-water mark now.
    void WriteHighWaterMark();

private:
    ClockHighWaterMark mark_;
    MonotonicSource monotonic_;
    int64_t startUtcTicks_;
    int64_t startMonotonicTicks_;
    int64_t lastUtcTicks_;  // the latest instant handed out
};

}  // namespace platform
