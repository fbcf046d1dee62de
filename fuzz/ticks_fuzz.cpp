// Stored tick time stamps: parsing never misbehaves; a parsed value prints
// back to a text of the same value and survives the calendar conversions;
// any 64-bit value is safe to hand to the conversions.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto ticks = ParseTicks(text)) {
        if (*ticks < 0 || *ticks > kMaxTicks || ParseTicks(TicksText(*ticks)) != *ticks) __builtin_trap();
        if (TicksFromCivil(CivilFromTicks(*ticks)) != *ticks) __builtin_trap();
        const int day = DayOfYear(*ticks);
        if (day < 1 || day > 366 || ShortDate(*ticks).empty() || ShortTime(*ticks).empty()) __builtin_trap();
    }
    if (size >= sizeof(int64_t)) {
        int64_t raw;
        std::memcpy(&raw, data, sizeof raw);
        for (int64_t t : {LocalTicksFromUtcTicks(raw), UtcTicksFromLocalTicks(raw), UtcTicksFromUnixMs(raw)})
            if (t < 0 || t > kMaxTicks) __builtin_trap();
        const CivilDateTime civil = CivilFromTicks(raw);
        if (!TicksFromCivil(civil)) __builtin_trap();
        UnixMsFromLocalTicks(raw);
    }
    return 0;
}
