/*
 * Computes each instant as a base plus the current runtime's time, and has the high-water mark
 * cover it before handing it out. The base moves only when the runtime changes.
 */
#include "platform/GameTimeClock.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "platform/DateTime.h"

namespace platform {

GameTimeClock::GameTimeClock(int64_t startUtcTicks, SettingsStore& store, BootClock& boot)
    : mark_(store, boot),
      baseUtcTicks_(std::clamp(startUtcTicks, int64_t{0}, kMaxTicks)),
      nowUtcTicks_(baseUtcTicks_) {}

int64_t GameTimeClock::UtcTicks() {
    if (engine::Runtime::HasCurrent()) {
        const engine::Runtime* runtime = &engine::Runtime::Current();
        const double time = runtime->time();
        // A smaller time also reveals a new runtime at the old address. If the last instant was
        // 160 s and the new runtime reads 2 s, the result is 162 s.
        if (runtime_ != nullptr && (runtime != runtime_ || time < lastGameTime_)) {
            // A new runtime, whose time began again at 0.
            baseUtcTicks_ = nowUtcTicks_;
        }
        runtime_ = runtime;
        lastGameTime_ = time;
        const int64_t elapsed = std::llround(time * static_cast<double>(kTicksPerSecond));
        // The lower bound keeps the clock from ever going back.
        nowUtcTicks_ = std::clamp(baseUtcTicks_ + elapsed, nowUtcTicks_, kMaxTicks);
    }
    mark_.Cover(nowUtcTicks_);
    return nowUtcTicks_;
}

void GameTimeClock::WriteHighWaterMark() { mark_.Write(UtcTicks()); }

}  // namespace platform
