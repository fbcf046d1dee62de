// Inside of the engine: the runtime's list of running timed sequences and
// delayed calls. Game code uses Component::StartSequence / Invoke instead.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Sequence.h"

namespace engine {
class Component;

namespace detail {

struct SequenceTask {
    enum class Kind { Running, Seconds, Frame, FrameStart, Predicate };

    uint64_t id = 0;
    Component* owner = nullptr;
    size_t ownerSlot = 0;  // index in owner->sequences_
    Sequence::Handle root;
    std::coroutine_handle<> leaf;  // the innermost suspended sequence
    Kind kind = Kind::Running;
    double wakeTime = 0;
    int64_t suspendedFrame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool done = false;
    bool stopped = false;
};

struct DelayedCall {
    uint64_t id = 0;
    Component* owner = nullptr;
    double due = 0;
    int64_t scheduledFrame = 0;
    std::function<void()> fn;
    bool cancelled = false;
};

class Scheduler {
public:
    ~Scheduler();

    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(uint64_t id);
    void StopAll(Component& owner);
    bool IsRunning(uint64_t id) const;

    uint64_t AddDelayedCall(Component& owner, double seconds, std::function<void()> fn);
    void Cancel(uint64_t id);
    void CancelAll(Component& owner);
    bool HasDelayedCalls(const Component& owner) const;

    // The start of a frame: resumes the sequences waiting for it.
    void StepFrameStart(int64_t frame);
    // The sequence phase of a frame: resumes what is due, then runs due calls.
    void Step(double now, int64_t frame);
    void Clear();

    size_t sequenceCount() const { return tasks_.size(); }

private:
    void Resume(SequenceTask& task);
    void Finish(SequenceTask& task);
    void Detach(SequenceTask& task);

    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    std::unordered_map<uint64_t, SequenceTask*> byId_;
    std::vector<DelayedCall> calls_;
    uint64_t nextId_ = 1;
};

}  // namespace detail
}  // namespace engine
