/*
 * Reads the system clock afresh on each call, keeping no state.
 */
#include "platform/DeviceClock.h"

#include "platform/DateTime.h"

namespace platform {

int64_t DeviceClock::UtcTicks() { return SystemUtcTicks(); }

}  // namespace platform
