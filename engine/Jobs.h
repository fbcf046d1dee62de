// The engine's worker threads: a fixed pool, sized from the machine unless
// set (1 runs everything on the calling thread), for work that splits into
// parts which each write only their own output, so that the result is the
// same for any number of threads. The physics step uses it for its narrow
// phase and its solver.
//
//   engine::Jobs::SetThreadCount(4);          // from --threads; 0 is the machine's count
//   engine::Jobs::ParallelFor(pairs, 32, [&](int begin, int end) {
//       for (int i = begin; i < end; ++i) Process(i);
//   });
//
// Work in stages, each needing the one before done:
//
//   engine::Stages stages(count);
//   engine::Jobs::Run(engine::Jobs::threadCount(), [&](int) {
//       for (int s = 0; s < count; ++s)
//           stages.Take(s, blocksOf(s), [&](int block) { Solve(s, block); });
//   });
//
// A pool thread joins a job when it gets to it, which on a busy machine may
// be late or never; work is taken part by part, so that no one waits for a
// thread that has not started. One job runs at a time: a call from another
// thread waits for the running one, and a call from inside a job runs on its
// calling thread alone.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace engine {

class Jobs {
public:
    static constexpr int kMaxThreads = 64;

    // The hardware threads this process may run on (at least 1, at most
    // kMaxThreads).
    static int MachineThreadCount();
    // Sets the pool's size, calling thread included; 0 means the machine's
    // count. Takes effect at the next job. Values outside 0..kMaxThreads are
    // clamped into it.
    static void SetThreadCount(int threads);
    static int threadCount();

    // fn(begin, end) over [0, count) in parts of at least `grain` items, on
    // as many threads as there are parts (up to threadCount()).
    static void ParallelFor(int count, int grain, const std::function<void(int begin, int end)>& fn);
    // fn(worker) on the calling thread (worker 0) and on up to `threads` − 1
    // of the pool's (1 to threadCount() − 1), each when it gets to it; returns
    // when the calling thread's fn has returned and every pool thread that
    // started fn has finished it.
    static void Run(int threads, const std::function<void(int worker)>& fn);
    // Wakes the pool's sleeping threads, so that jobs coming within about a
    // millisecond find them ready.
    static void Wake();
};

// Work in numbered stages taken block by block by whichever threads are at
// it; Take returns once every block of its stage is done. Reset before the
// job (the constructor does).
class Stages {
public:
    explicit Stages(int count = 0) { Reset(count); }
    void Reset(int count);

    template <class Fn>
    void Take(int stage, int blocks, Fn&& fn) {
        Counter& c = counters_[static_cast<size_t>(stage)];
        for (int b = c.next.fetch_add(1, std::memory_order_relaxed); b < blocks;
             b = c.next.fetch_add(1, std::memory_order_relaxed)) {
            fn(b);
            c.done.fetch_add(1, std::memory_order_release);
        }
        WaitFor(c.done, blocks);
    }

private:
    struct alignas(64) Counter {
        std::atomic<int> next{0};  // the next block to take
        std::atomic<int> done{0};  // blocks finished
    };
    static void WaitFor(const std::atomic<int>& done, int blocks);

    std::unique_ptr<Counter[]> counters_;
    int capacity_ = 0;
};

}  // namespace engine
