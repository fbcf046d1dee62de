// Named crash sites for the kill tests. In a Debug build the environment
// variable TILT_TOWER_CRASH_AT="SITE:N" ends the process at the Nth pass
// (counted from 1) through the site named SITE, at once and without any
// clean-up, as `kill -9` would (the process sends itself SIGKILL). Release
// builds compile every site away.
//
//   engine::CrashPoint("tap.spend");   // between the spend and the piece it pays for
//
// Site names are short dotted texts; tools/killsuite/KillSuite.h lists the
// game's sites.
#pragma once

#include <string_view>

namespace engine {

#ifdef NDEBUG
inline void CrashPoint(std::string_view) {}
#else
void CrashPoint(std::string_view site);
#endif

// The variable that names the site and the pass, "SITE:N".
inline constexpr const char* kCrashAtVariable = "TILT_TOWER_CRASH_AT";

}  // namespace engine
