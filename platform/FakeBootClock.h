// A boot-time clock that a test moves and reboots by hand.
//
//   platform::FakeBootClock boot;
//   boot.AdvanceSeconds(90);
//   boot.Reboot();          // a new boot identity, the clock near 0 again
#pragma once

#include <cstdint>
#include <string>

#include "platform/BootClock.h"
#include "platform/DateTime.h"

namespace platform {

class FakeBootClock : public BootClock {
public:
    std::string BootId() override { return id_; }
    int64_t Ticks() override { return ticks_; }

    void Advance(int64_t ticks) { ticks_ += ticks; }
    void AdvanceSeconds(int64_t seconds) { ticks_ += seconds * kTicksPerSecond; }
    void Reboot() {
        id_ = "boot-" + std::to_string(++boots_);
        ticks_ = 30 * kTicksPerSecond;
    }
    void SetBootId(std::string id) { id_ = std::move(id); }

private:
    int boots_ = 1;
    std::string id_ = "boot-1";
    int64_t ticks_ = 500 * kTicksPerSecond;  // any time since boot
};

}  // namespace platform
