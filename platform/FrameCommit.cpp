#include "platform/FrameCommit.h"

#include "engine/Time.h"

namespace platform {

void FrameCommit::EndFrame() {
    const double now = engine::Time::time();
    if (!store_.commitError().empty()) {
        // A commit failed, at the end of a frame or at the start of this one:
        // the next try waits its pause.
        if (!retryScheduled_) {
            retryScheduled_ = true;
            nextRetry_ = now + kRetrySeconds;
        }
        if (now < nextRetry_) return;
    }
    retryScheduled_ = false;
    if (!store_.Commit()) {
        retryScheduled_ = true;
        nextRetry_ = now + kRetrySeconds;
    }
}

}  // namespace platform
