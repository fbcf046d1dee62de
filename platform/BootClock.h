// The machine's boot-time clock: how long this boot of the machine has run,
// suspend included, on a clock nobody can set; and the boot's identity, which
// tells a reading of this boot from one of an earlier boot. The trusted clock
// advances with it, and carries it across launches of the game.
//
//   platform::SystemBootClock boot;     // Linux: CLOCK_BOOTTIME and /proc/sys/kernel/random/boot_id
//   int64_t since = boot.Ticks();
//
// Tests use FakeBootClock.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class BootClock {
public:
    virtual ~BootClock() = default;
    // This boot's identity; empty when the platform gives none (then no
    // reading is carried across launches).
    virtual std::string BootId() = 0;
    // 100 ns ticks since the machine booted.
    virtual int64_t Ticks() = 0;
};

class SystemBootClock : public BootClock {
public:
    std::string BootId() override;
    int64_t Ticks() override;

private:
    bool idRead_ = false;
    std::string id_;  // read once: a boot's identity does not change while it runs
};

}  // namespace platform
