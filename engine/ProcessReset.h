// Process-wide (static) state of the game's static classes is put back to its
// initial value whenever an engine::Runtime starts, so each test and each
// restart begins like a fresh process. A class registers its reset once, at
// namespace scope in its .cpp:
//
//   static engine::ProcessReset resetPropCtrl([] { PropCtrl::ResetStatics(); });
#pragma once

#include <functional>

namespace engine {

class ProcessReset {
public:
    explicit ProcessReset(std::function<void()> reset);
};

// Runs every registered reset, in registration order.
void ResetProcessState();

}  // namespace engine
