// Timed sequences as C++20 coroutines. A member function returning
// engine::Sequence may co_await:
//
//   co_await engine::Wait(0.5f);              // seconds of game time
//   co_await engine::NextFrame();             // the next frame
//   co_await engine::FrameStart();            // the very start of the next frame
//   co_await engine::WaitUntil([this] { return ready; });
//   co_await OtherSequence();                 // runs it to its end, then goes on
//
// and is started by its owning component: StartSequence(BlinkTapHint()).
// It runs at once up to its first wait; every resumption happens in the
// sequence phase of a later frame, except after FrameStart(): that resumes
// first thing in the next frame, before input, when nothing of that frame
// has run yet (and the frames before have all ended, their writes committed
// by the runtime's end of frame). It stops when its owner's object is
// deactivated or destroyed, or through its handle.
//
// A coroutine has one owner and takes its parameters by value; never write
// one as a capturing lambda (the captures would die before it resumes).
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Component;

namespace detail {
struct SequenceTask;
class Scheduler;
}  // namespace detail

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::SequenceTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the sequence awaiting this one

        Sequence get_return_object() { return Sequence{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a sequence runs it as part of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies one started sequence; stays valid (and harmless) after it ends.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
    // Still waiting to resume.
    bool IsRunning() const;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

struct WaitForPredicate {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
    void await_resume() const noexcept {}
};

struct WaitFrameStart {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds Wait(double seconds) { return {seconds}; }
inline WaitNextFrame NextFrame() { return {}; }
inline WaitFrameStart FrameStart() { return {}; }
inline WaitForPredicate WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }

}  // namespace engine
