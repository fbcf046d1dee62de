// Who has the developer panels (the overlay, `tilt-tower debug` and
// --debug): one runtime check, the same in both builds. On by default in a
// Debug build and off in Release; TILT_TOWER_DEBUG=1 or 0 overrides the
// default, and the --debug-panels flag turns them on.
//
//   if (!DebugSwitch::On(cl.debugPanels)) { ... DebugSwitch::kOffMessage ... }
#pragma once

namespace DebugSwitch {

inline constexpr const char* kOffMessage =
    "the developer panels are off in this build (TILT_TOWER_DEBUG=1 or --debug-panels turns them on)";

bool On(bool debugPanelsFlag);

}  // namespace DebugSwitch
