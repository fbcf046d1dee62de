// The latest instant a trusted clock has handed out, kept in the settings
// store under a key of the platform's own, so that the next run of the game
// starts no earlier: together with a monotonic clock within a run, the
// trusted time never runs backwards, whatever the device clock does.
//
//   int64_t start = platform::ClockHighWaterMark::StartUtcTicks(device, store);
//
// Writing the exact instant on every read would cost a store write per read.
// Instead the mark is written a little ahead (one second) and rewritten only
// when the clock passes it, so it is always at or after every instant handed
// out and the store sees about one write per second of clock time.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/SettingsStore.h"

namespace platform {

class ClockHighWaterMark {
public:
    // The stored mark: UTC ticks as decimal text.
    static constexpr std::string_view kKey = "platform_trusted_clock_utc_ticks";
    static constexpr int64_t kLeadTicks = kTicksPerSecond;

    explicit ClockHighWaterMark(SettingsStore& store);

    // The stored mark, 0 when none (a damaged one is logged and read as 0).
    static int64_t Read(const SettingsStore& store);
    // Where a trusted clock of a new run starts: max(device now, stored mark).
    static int64_t StartUtcTicks(Clock& device, const SettingsStore& store);

    // Called with every instant the clock hands out; moves the stored mark
    // ahead when the instant passes it.
    void Cover(int64_t utcTicks);
    // Stores exactly this instant (shutting down, or on request).
    void Write(int64_t utcTicks);

private:
    SettingsStore& store_;
    int64_t storedUtcTicks_;  // the mark as last read or written
};

}  // namespace platform
