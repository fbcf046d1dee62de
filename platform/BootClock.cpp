/*
 * Reads the boot's identity and running time from the operating system.
 */
#include "platform/BootClock.h"

#include <time.h>

#include <fstream>

#include "platform/DateTime.h"

namespace platform {

std::string SystemBootClock::BootId() {
    if (!idRead_) {
        // Set before reading, so a failed read is not retried and the id stays empty.
        idRead_ = true;
        std::ifstream in("/proc/sys/kernel/random/boot_id");
        std::getline(in, id_);
    }
    return id_;
}

int64_t SystemBootClock::Ticks() {
#ifdef CLOCK_BOOTTIME
    constexpr clockid_t kClock = CLOCK_BOOTTIME;  // counts suspend; cannot be set
#else
    constexpr clockid_t kClock = CLOCK_MONOTONIC;
#endif
    timespec now{};
    clock_gettime(kClock, &now);
    // Nanoseconds become 100 ns ticks, the remainder dropped.
    return static_cast<int64_t>(now.tv_sec) * kTicksPerSecond + now.tv_nsec / 100;
}

}  // namespace platform
