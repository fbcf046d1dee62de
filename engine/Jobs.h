// The engine's worker threads: a fixed pool, sized from the machine unless
// set (1 runs everything on the calling thread), for work that splits into
// parts which each write only their own output, so that the result is the
// same for any number of threads. The physics step uses it for its narrow
// phase and its solver.
//
//   engine::Jobs::SetThreadCount(4);          // from --threads; 0 is the machine's count
//   engine::Jobs::ParallelFor(pairs, 32, [&](int begin, int end, int worker) {
//       for (int i = begin; i < end; ++i) Process(i, scratch[worker]);
//   });
//   engine::Jobs::Team(engine::Jobs::threadCount(), [&](int worker, int workers, engine::SpinBarrier& all) {
//       for (int stage = 0; stage < stages; ++stage) {
//           Solve(stage, worker, workers);
//           all.Wait();
//       }
//   });
//
// One job runs at a time: a call from another thread waits for the running
// one, and a call from inside a job runs on its calling thread alone.
#pragma once

#include <atomic>
#include <functional>

namespace engine {

class SpinBarrier;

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

    // fn(begin, end, worker) over [0, count) in parts of at least `grain`
    // items, on as many threads as there are parts (up to threadCount());
    // `worker` is below threadCount() and never shared by two parts at once.
    static void ParallelFor(int count, int grain, const std::function<void(int begin, int end, int worker)>& fn);
    // fn(worker, workers, all) on up to `workers` threads at once (at most
    // threadCount()), worker 0 on the calling thread; fn's `workers` is how
    // many run, and `all` holds each until all of them have reached it.
    static void Team(int workers, const std::function<void(int worker, int workers, SpinBarrier& all)>& fn);
};

// Holds each of `count` threads until all have arrived; reusable. With a
// count of 1 it never waits.
class SpinBarrier {
public:
    explicit SpinBarrier(int count) : count_(count) {}
    void Wait();
    int count() const { return count_; }

private:
    const int count_;
    std::atomic<int> arrived_{0};
    std::atomic<unsigned> round_{0};
};

}  // namespace engine
