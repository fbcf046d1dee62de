/*
 * Keeps a persistent pair, a UTC instant and the boot-clock reading that belongs to it, and works
 * out from the pair where a later run starts. The constructor loads the mark once into
 * storedUtcTicks_; from then on Cover compares with that copy and reaches the store only when an
 * instant passes it. Cover and Write both end in Store, which keeps the pair, the boot id and the
 * copy in step.
 */
#include "platform/ClockHighWaterMark.h"

#include <algorithm>

#include "platform/StoredValues.h"

namespace platform {

ClockHighWaterMark::ClockHighWaterMark(SettingsStore& store, BootClock& boot)
    : store_(store), boot_(boot), storedUtcTicks_(Read(store)) {}

int64_t ClockHighWaterMark::Read(const SettingsStore& store) { return ReadTicks(store, kKey, 0); }

int64_t ClockHighWaterMark::StartUtcTicks(Clock& device, BootClock& boot, const SettingsStore& store) {
    const int64_t mark = Read(store);
    const std::string bootId = boot.BootId();
    // The default -1 makes an absent reading fail the >= 0 test below.
    const int64_t markBootTicks = ReadTicks(store, kBootTicksKey, -1);
    int64_t now = 0;
    // With a mark of 1000 s stored for boot reading 51 s, a boot clock now at 111 s gives 1060 s.
    if (mark > 0 && !bootId.empty() && markBootTicks >= 0 && store.GetString(kBootIdKey) == bootId)
        now = mark + (boot.Ticks() - markBootTicks);  // the same boot: as long as it has run since
    else
        now = device.UtcTicks();  // another boot: the device clock
    // A restart within the lead computes an instant before the mark; max lifts it to the mark.
    return std::clamp(std::max(now, mark), int64_t{0}, kMaxTicks);
}

void ClockHighWaterMark::Cover(int64_t utcTicks) {
    if (utcTicks <= storedUtcTicks_) return;
    // At instant 100 s and boot reading 40 s this stores 101 s with 41 s, and calls up to 101 s
    // then write nothing. Near kMaxTicks the lead shrinks, and the boot reading moves by the same
    // shorter step.
    const int64_t ahead = std::min(utcTicks + kLeadTicks, kMaxTicks);
    Store(ahead, boot_.Ticks() + (ahead - utcTicks));
}

// This can lower the mark, since Cover may have left it up to a second ahead.
void ClockHighWaterMark::Write(int64_t utcTicks) { Store(utcTicks, boot_.Ticks()); }

void ClockHighWaterMark::Store(int64_t utcTicks, int64_t bootTicks) {
    WriteTicks(store_, kKey, utcTicks);
    WriteTicks(store_, kBootTicksKey, std::max<int64_t>(bootTicks, 0));
    const std::string bootId = boot_.BootId();
    if (store_.GetString(kBootIdKey) != bootId) store_.SetString(kBootIdKey, bootId);
    storedUtcTicks_ = utcTicks;
}

}  // namespace platform
