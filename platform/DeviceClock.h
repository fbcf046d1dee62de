// The device's own clock (the system clock), which the player can set to any
// time. Use TrustedClock for days, cooldowns and timers.
//
//   platform::DeviceClock device;
//   int64_t ms = device.UnixMs();
#pragma once

#include "platform/Clock.h"

namespace platform {

class DeviceClock : public Clock {
public:
    int64_t UtcTicks() override;
};

}  // namespace platform
