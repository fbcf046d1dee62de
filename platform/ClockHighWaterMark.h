// The latest instant a trusted clock has handed out, kept in the settings
// store under keys of the platform's own, with the boot-time reading that
// goes with it, so that the next run of the game starts where time has
// really got to:
//  - in the same boot of the machine: the mark plus the boot-time clock's
//    advance since it was written (suspend included; the device clock plays
//    no part, so setting it forwards or backwards changes nothing);
//  - after a reboot (or without a boot identity): the device clock, but
//    never before the mark.
//
//   int64_t start = platform::ClockHighWaterMark::StartUtcTicks(device, boot, store);
//
// Writing the exact instant on every read would cost a store write per read.
// Instead the mark is written a little ahead (one second, with the boot
// reading one second ahead too) and rewritten only when the clock passes it,
// so it is always at or after every instant handed out and the store sees
// about one write per second of clock time.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/BootClock.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/SettingsStore.h"

namespace platform {

class ClockHighWaterMark {
public:
    // The stored mark: UTC ticks as decimal text.
    static constexpr std::string_view kKey = "platform_trusted_clock_utc_ticks";
    // The boot it was written in, and the boot-time ticks (decimal text) at
    // which the clock stands at the mark.
    static constexpr std::string_view kBootIdKey = "platform_trusted_clock_boot_id";
    static constexpr std::string_view kBootTicksKey = "platform_trusted_clock_boot_ticks";
    static constexpr int64_t kLeadTicks = kTicksPerSecond;

    ClockHighWaterMark(SettingsStore& store, BootClock& boot);

    // The stored mark, 0 when none (a damaged one is logged and read as 0).
    static int64_t Read(const SettingsStore& store);
    // Where a clock of a new run starts (see above).
    static int64_t StartUtcTicks(Clock& device, BootClock& boot, const SettingsStore& store);

    // Called with every instant the clock hands out; moves the stored mark
    // ahead when the instant passes it.
    void Cover(int64_t utcTicks);
    // Stores exactly this instant (shutting down, or on request).
    void Write(int64_t utcTicks);

private:
    // Stores `utcTicks` as the instant of the boot-time reading `bootTicks`.
    void Store(int64_t utcTicks, int64_t bootTicks);

    SettingsStore& store_;
    BootClock& boot_;
    int64_t storedUtcTicks_;  // the mark as last read or written
};

}  // namespace platform
