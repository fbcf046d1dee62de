// What the sandbox's services have to say later: each entry runs once, on the
// main thread, at the start of the first frame that is both `delay` seconds
// of game time on and later than the frame that queued it. So an answer never
// comes from inside the call that caused it.
//
//   queue.Post(0.2, [] { engine::SendMessage("WindfallSDK", "OnUpdateUserInfoFinish", "1"); });
//   queue.Pump();   // the sandbox's runtime system calls it every frame
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace sandbox {

class ReplyQueue {
public:
    void Post(double delaySeconds, std::function<void()> action);
    // Runs every entry that is due, in the order they fall due (ties in the
    // order they were posted); entries posted meanwhile wait for a later pump.
    void Pump();
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        double due;          // game time, seconds
        int64_t frame;       // frame in which it was posted
        uint64_t order;      // posting order
        std::function<void()> action;
    };
    std::vector<Entry> entries_;
    uint64_t nextOrder_ = 0;
};

}  // namespace sandbox
