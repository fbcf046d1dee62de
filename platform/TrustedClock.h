// The clock for days, cooldowns, free coins and shop timers: it resists
// changes of the device clock in both directions. Within one boot of the
// machine it advances with the boot-time clock (suspend included, nobody can
// set it), carried across launches with the high-water mark
// (ClockHighWaterMark); after a reboot it starts at the device clock, never
// before the mark. It never runs backwards, within a run or across runs.
//
//   platform::TrustedClock trusted(deviceClock, bootClock, store);
//   int64_t now = trusted.NowTicks();
//   ...
//   trusted.WriteHighWaterMark();   // at shutdown
//
// Tests pass a FakeClock and a FakeBootClock they move by hand.
#pragma once

#include <cstdint>

#include "platform/BootClock.h"
#include "platform/Clock.h"
#include "platform/ClockHighWaterMark.h"
#include "platform/SettingsStore.h"

namespace platform {

class TrustedClock : public Clock {
public:
    TrustedClock(Clock& device, BootClock& boot, SettingsStore& store);

    int64_t UtcTicks() override;
    // Stores the current instant as the high-water mark now.
    void WriteHighWaterMark();

private:
    BootClock& boot_;
    ClockHighWaterMark mark_;
    int64_t startUtcTicks_;
    int64_t startBootTicks_;
    int64_t lastUtcTicks_;  // the latest instant handed out
};

}  // namespace platform
