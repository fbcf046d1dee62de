/*
 * Asks the flag, the environment and the build type in that order; the first to answer decides.
 */
#include "debug/DebugSwitch.h"

#include <cstdlib>
#include <cstring>

namespace DebugSwitch {

bool On(bool debugPanelsFlag) {
    if (debugPanelsFlag) return true;
    // Just the exact text "0" means off; an empty value counts as on.
    if (const char* env = std::getenv("TILT_TOWER_DEBUG")) return std::strcmp(env, "0") != 0;
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

}  // namespace DebugSwitch
