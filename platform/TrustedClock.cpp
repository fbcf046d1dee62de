/*
 * Adds boot-clock time elapsed since construction to a start instant taken from the high-water
 * mark, and passes the result back to the mark on each reading.
 */
#include "platform/TrustedClock.h"

#include <algorithm>

#include "platform/DateTime.h"

namespace platform {

TrustedClock::TrustedClock(Clock& device, BootClock& boot, SettingsStore& store)
    : boot_(boot),
      mark_(store, boot),
      startUtcTicks_(ClockHighWaterMark::StartUtcTicks(device, boot, store)),
      startBootTicks_(boot.Ticks()),
      lastUtcTicks_(startUtcTicks_) {}

int64_t TrustedClock::UtcTicks() {
    const int64_t elapsed = boot_.Ticks() - startBootTicks_;
    // A boot reading that steps back repeats the previous instant.
    lastUtcTicks_ = std::clamp(startUtcTicks_ + elapsed, lastUtcTicks_, kMaxTicks);
    mark_.Cover(lastUtcTicks_);
    return lastUtcTicks_;
}

void TrustedClock::WriteHighWaterMark() { mark_.Write(UtcTicks()); }

}  // namespace platform
