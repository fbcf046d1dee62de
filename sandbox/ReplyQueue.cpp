/*
 * Stores each action with an absolute due time and its posting frame, and on Pump takes out the
 * ripe ones before running them.
 */
#include "sandbox/ReplyQueue.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Time.h"

namespace sandbox {

namespace {
double Now() { return engine::Runtime::HasCurrent() ? engine::Time::time() : 0; }
int64_t Frame() { return engine::Runtime::HasCurrent() ? engine::Time::frameCount() : 0; }
}  // namespace

void ReplyQueue::Post(double delaySeconds, std::function<void()> action) {
    entries_.push_back({Now() + std::max(0.0, delaySeconds), Frame(), nextOrder_++, std::move(action)});
}

void ReplyQueue::Pump() {
    const double now = Now();
    const int64_t frame = Frame();
    std::vector<Entry> due;
    // An entry posted in frame 10 with delay 0 is already due, yet waits for frame 11.
    auto split = std::stable_partition(entries_.begin(), entries_.end(),
                                       [&](const Entry& e) { return !(e.due <= now && e.frame < frame); });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(entries_.end()));
    entries_.erase(split, entries_.end());
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // These entries have left entries_, so an action may post or clear without disturbing the
    // loop.
    for (Entry& e : due) e.action();
}

}  // namespace sandbox
