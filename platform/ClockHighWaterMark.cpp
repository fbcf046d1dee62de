#include "platform/ClockHighWaterMark.h"

#include <algorithm>

#include "platform/StoredValues.h"

namespace platform {

ClockHighWaterMark::ClockHighWaterMark(SettingsStore& store) : store_(store), storedUtcTicks_(Read(store)) {}

int64_t ClockHighWaterMark::Read(const SettingsStore& store) { return ReadTicks(store, kKey, 0); }

int64_t ClockHighWaterMark::StartUtcTicks(Clock& device, const SettingsStore& store) {
    return std::clamp(std::max(device.UtcTicks(), Read(store)), int64_t{0}, kMaxTicks);
}

void ClockHighWaterMark::Cover(int64_t utcTicks) {
    if (utcTicks <= storedUtcTicks_) return;
    Write(std::min(utcTicks + kLeadTicks, kMaxTicks));
}

void ClockHighWaterMark::Write(int64_t utcTicks) {
    WriteTicks(store_, kKey, utcTicks);
    storedUtcTicks_ = utcTicks;
}

}  // namespace platform
