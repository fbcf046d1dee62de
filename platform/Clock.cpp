/*
 * Derives local time and Unix milliseconds from the implementation's UtcTicks.
 */
#include "platform/Clock.h"

#include "platform/DateTime.h"

namespace platform {

int64_t Clock::NowTicks() { return LocalTicksFromUtcTicks(UtcTicks()); }

int64_t Clock::UnixMs() { return UnixMsFromUtcTicks(UtcTicks()); }

}  // namespace platform
