// The clock of headless runs (simulate, screenshot): it starts at a given
// instant and advances exactly with engine::Time::time() of the running
// engine::Runtime, so ten simulated minutes are ten minutes of game clock.
// It starts where a TrustedClock would and keeps the same high-water mark, so
// a later real run does not start before the simulated time.
//
//   platform::DeviceClock device;
//   platform::SystemBootClock boot;
//   platform::GameTimeClock clock(platform::ClockHighWaterMark::StartUtcTicks(device, boot, store), store, boot);
//
// When a runtime stops and another starts, the clock carries on from the last
// instant it handed out. Without a runtime it stands still.
#pragma once

#include <cstdint>

#include "platform/BootClock.h"
#include "platform/Clock.h"
#include "platform/ClockHighWaterMark.h"
#include "platform/SettingsStore.h"

namespace engine {
class Runtime;
}

namespace platform {

class GameTimeClock : public Clock {
public:
    GameTimeClock(int64_t startUtcTicks, SettingsStore& store, BootClock& boot);

    int64_t UtcTicks() override;
    // Stores the current instant as the high-water mark now.
    void WriteHighWaterMark();

private:
    ClockHighWaterMark mark_;
    const engine::Runtime* runtime_ = nullptr;  // the runtime whose time is followed
    int64_t baseUtcTicks_;                      // the instant at game time 0 of that runtime
    double lastGameTime_ = 0;                   // seconds, as last read
    int64_t nowUtcTicks_;                       // the latest instant handed out
};

}  // namespace platform
