/*
 * Runs timed sequences, written as coroutines, and delayed calls on behalf of components. Start
 * wraps a coroutine in a SequenceTask and resumes it; when the body awaits one of the wait types,
 * that type records the wake condition on the task and control falls back to Resume. Step and
 * StepFrameStart later pick the tasks whose condition holds and resume the leaf, the innermost
 * sequence. Nested sequences share one task, so a whole chain waits and stops as a unit. Ending or
 * stopping a task destroys its coroutine at once or when it next suspends, while the task object
 * stays listed until a sweep after the pass.
 */
#include "engine/Sequence.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"

namespace engine {

// At the end of an awaited sequence, control passes straight to the one awaiting it, and the leaf
// moves up too. At the root, the no-op handle returns control to Resume; the frame stays suspended
// at its end, so Finish can still destroy it.
std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->done = true;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    std::fputs("engine: exception escaped a timed sequence\n", stderr);
    std::terminate();
}

// Starts the child at once while the parent stays suspended as its continuation. The child
// inherits the task pointer; without it, a wait inside the child would abort in TaskOf.
std::coroutine_handle<> Sequence::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    promise_type& child = handle_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->leaf = handle_;
    return handle_;
}

namespace {
detail::SequenceTask& TaskOf(std::coroutine_handle<Sequence::promise_type> h) {
    detail::SequenceTask* task = h.promise().task;
    if (!task) {
        std::fputs("engine: a sequence waited without being started by a component\n", stderr);
        std::abort();
    }
    task->leaf = h;
    task->suspendedFrame = Time::frameCount();
    return *task;
}
}  // namespace

void WaitSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    detail::SequenceTask& task = TaskOf(h);
    task.kind = detail::SequenceTask::Kind::Seconds;
    task.wakeTime = Time::time() + seconds;
}

void WaitNextFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    TaskOf(h).kind = detail::SequenceTask::Kind::Frame;
}

void WaitFrameStart::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    TaskOf(h).kind = detail::SequenceTask::Kind::FrameStart;
}

void WaitForPredicate::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
    detail::SequenceTask& task = TaskOf(h);
    task.kind = detail::SequenceTask::Kind::Predicate;
    // Moved onto the task so that Step can poll it without resuming the coroutine.
    task.predicate = std::move(predicate);
}

bool SequenceHandle::IsRunning() const {
    return id != 0 && Runtime::HasCurrent() && Runtime::Current().scheduler().IsRunning(id);
}

namespace detail {

Scheduler::~Scheduler() { Clear(); }

SequenceHandle Scheduler::Start(Component& owner, Sequence sequence) {
    Sequence::Handle root = sequence.Release();
    if (!root) return {};
    auto owned = std::make_unique<SequenceTask>();
    SequenceTask& task = *owned;
    task.id = nextId_++;
    task.owner = &owner;
    task.root = root;
    task.leaf = root;
    root.promise().task = &task;
    tasks_.push_back(std::move(owned));
    byId_[task.id] = &task;
    task.ownerSlot = owner.sequences_.size();
    owner.sequences_.push_back(&task);
    // The task is registered before its body first runs, because the body may already reach
    // StopAll for its owner. If the body ends here, the returned id is no longer found.
    Resume(task);
    return {task.id};
}

void Scheduler::Resume(SequenceTask& task) {
    // While this flag is set, Stop and StopAll merely mark the task, since destroying a coroutine
    // frame that is executing is undefined. The mark is acted on below, once the body has
    // suspended.
    task.running = true;
    task.kind = SequenceTask::Kind::Running;
    task.leaf.resume();
    task.running = false;
    if (task.done || task.stopped) Finish(task);
}

void Scheduler::Finish(SequenceTask& task) {
    task.done = true;
    task.predicate = nullptr;
    if (task.root) {
        Sequence::Handle root = task.root;
        // Cleared before the destroy, so a destructor in the frame that stops this same id cannot
        // destroy it twice. Destroying the root also destroys awaited children, whose Sequence
        // objects live in their parents' frames.
        task.root = {};
        task.leaf = {};
        root.destroy();
    }
    Detach(task);
}

void Scheduler::Detach(SequenceTask& task) {
    if (task.owner) {
        auto& list = task.owner->sequences_;
        // Constant-time removal by moving the last entry into the gap. With slots 0, 1 and 2,
        // removing slot 0 puts the last task there and changes its ownerSlot from 2 to 0.
        list[task.ownerSlot] = list.back();
        list[task.ownerSlot]->ownerSlot = task.ownerSlot;
        list.pop_back();
        task.owner = nullptr;
    }
    byId_.erase(task.id);
}

void Scheduler::Stop(uint64_t id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return;
    SequenceTask& task = *it->second;
    task.stopped = true;
    if (!task.running) Finish(task);
}

void Scheduler::StopAll(Component& owner) {
    std::vector<SequenceTask*> owned;
    // Taking the list away first, and clearing each owner below, keeps Detach from reordering the
    // list during the loop.
    owned.swap(owner.sequences_);
    for (SequenceTask* task : owned) {
        task->owner = nullptr;
        task->stopped = true;
        if (!task->running) Finish(*task);
    }
}

bool Scheduler::IsRunning(uint64_t id) const {
    auto it = byId_.find(id);
    return it != byId_.end() && !it->second->done && !it->second->stopped;
}

uint64_t Scheduler::AddDelayedCall(Component& owner, double seconds, std::function<void()> fn) {
    DelayedCall call;
    call.id = nextId_++;
    call.owner = &owner;
    call.due = Time::time() + seconds;
    call.scheduledFrame = Time::frameCount();
    call.fn = std::move(fn);
    calls_.push_back(std::move(call));
    return calls_.back().id;
}

// Sets a flag instead of erasing, because Step may be walking calls_ by index when a call cancels
// another.
void Scheduler::Cancel(uint64_t id) {
    for (auto& c : calls_)
        if (c.id == id) c.cancelled = true;
}

void Scheduler::CancelAll(Component& owner) {
    for (auto& c : calls_)
        if (c.owner == &owner) c.cancelled = true;
}

bool Scheduler::HasDelayedCalls(const Component& owner) const {
    for (const auto& c : calls_)
        if (c.owner == &owner && !c.cancelled) return true;
    return false;
}

void Scheduler::Step(double now, int64_t frame) {
    // Sequences suspended in this very frame wait for a later one; tasks
    // started during the pass are appended and left for the next frame.
    const size_t taskCount = tasks_.size();
    for (size_t i = 0; i < taskCount; ++i) {
        SequenceTask& task = *tasks_[i];
        // A wait begun in frame 10 is skipped while frame is 10, so even Wait(0) lasts until a
        // later frame. Wait(0.5) begun at time 2.0 resumes at the first later step where now is at
        // least 2.5.
        if (task.done || task.stopped || task.running || task.suspendedFrame >= frame) continue;
        bool ready = false;
        switch (task.kind) {
            case SequenceTask::Kind::Seconds: ready = now >= task.wakeTime; break;
            case SequenceTask::Kind::Frame: ready = true; break;
            case SequenceTask::Kind::FrameStart: break;
            case SequenceTask::Kind::Predicate: ready = task.predicate && task.predicate(); break;
            case SequenceTask::Kind::Running: break;
        }
        // The predicate may have stopped this very task.
        if (ready && !task.done && !task.stopped) Resume(task);
    }
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->done && !t->running; }),
                 tasks_.end());

    const size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount; ++i) {
        if (calls_[i].cancelled || calls_[i].scheduledFrame >= frame || now < calls_[i].due) continue;
        // Marked before it runs, so the call no longer counts in HasDelayedCalls and the sweep
        // below removes it. The function is moved to a local because growth of calls_ would
        // relocate it during execution.
        calls_[i].cancelled = true;
        std::function<void()> fn = std::move(calls_[i].fn);
        fn();  // may append to calls_
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return c.cancelled; }),
                 calls_.end());
}

void Scheduler::StepFrameStart(int64_t frame) {
    const size_t taskCount = tasks_.size();
    for (size_t i = 0; i < taskCount; ++i) {
        SequenceTask& task = *tasks_[i];
        if (task.kind != SequenceTask::Kind::FrameStart || task.done || task.stopped || task.running ||
            task.suspendedFrame >= frame)
            continue;
        Resume(task);
    }
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->done && !t->running; }),
                 tasks_.end());
}

// Finish edits the sequence list of each task's owner, so components that still have tasks here
// must be alive when this runs.
void Scheduler::Clear() {
    for (auto& t : tasks_) {
        t->stopped = true;
        if (!t->running) Finish(*t);
    }
    tasks_.clear();
    byId_.clear();
    calls_.clear();
}

}  // namespace detail
}  // namespace engine
