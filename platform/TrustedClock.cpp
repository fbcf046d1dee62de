#include "platform/TrustedClock.h"

#include <algorithm>
#include <chrono>

#include "platform/DateTime.h"

namespace platform {

int64_t TrustedClock::SteadyTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TrustedClock::TrustedClock(Clock& device, SettingsStore& store, MonotonicSource monotonic)
    : mark_(store),
      monotonic_(std::move(monotonic)),
      startUtcTicks_(ClockHighWaterMark::StartUtcTicks(device, store)),
      startMonotonicTicks_(monotonic_()),
      lastUtcTicks_(startUtcTicks_) {}

int64_t TrustedClock::UtcTicks() {
    const int64_t elapsed = monotonic_() - startMonotonicTicks_;
    lastUtcTicks_ = std::clamp(startUtcTicks_ + elapsed, lastUtcTicks_, kMaxTicks);
    mark_.Cover(lastUtcTicks_);
    return lastUtcTicks_;
}

void TrustedClock::WriteHighWaterMark() { mark_.Write(UtcTicks()); }

}  // namespace platform
