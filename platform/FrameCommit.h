// Ends every frame of the engine with the settings store's commit: the frame
// is the transaction (see SettingsStore). Add it to the runtime once:
//
//   runtime.AddSystem(std::make_unique<platform::FrameCommit>(store));
//   runtime.Tick(dt);
//   if (!store.commitError().empty()) ...   // the frame could not be saved
//
// After a failed commit (this one, or another made in the frame) the writes
// stay pending and play goes on; the commit is tried again every
// kRetrySeconds of game time (not every frame, which would only repeat the
// failure), with everything written meanwhile. It logs nothing: whoever
// shows the failure (the window, simulate) reports it.
#pragma once

#include "engine/Runtime.h"
#include "platform/SettingsStore.h"

namespace platform {

class FrameCommit : public engine::RuntimeSystem {
public:
    static constexpr double kRetrySeconds = 3;

    explicit FrameCommit(SettingsStore& store) : store_(store) {}

    void EndFrame() override;

private:
    SettingsStore& store_;
    bool retryScheduled_ = false;  // a commit failed: no try before nextRetry_
    double nextRetry_ = 0;         // game time of the next try while failing
};

}  // namespace platform
