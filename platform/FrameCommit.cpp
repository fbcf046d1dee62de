#include "platform/FrameCommit.h"

#include "engine/Time.h"

namespace platform {

void FrameCommit::EndFrame() {
    const bool failing = !store_.commitError().empty();
    const double now = engine::Time::time();
    if (failing && now < nextRetry_) return;
    if (!store_.Commit()) nextRetry_ = now + kRetrySeconds;
}

}  // namespace platform
