#include "engine/Jobs.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

namespace {

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Waits until `done()`: spins briefly (the other threads are about to
// finish), then yields the core.
template <class Done>
void SpinUntil(Done&& done) {
    for (int i = 0; !done(); ++i) {
        if (i < 4096)
            Pause();
        else
            std::this_thread::yield();
    }
}

// How long an idle worker keeps looking for the next job before it sleeps:
// a physics step hands out several jobs within a millisecond.
constexpr auto kIdleSpin = std::chrono::microseconds(50);

class Pool {
public:
    explicit Pool(int threads) : threads_(threads) {
        for (int i = 1; i < threads; ++i) workers_.emplace_back([this, i] { WorkerLoop(i); });
    }
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : workers_) t.join();
    }

    int threads() const { return threads_; }

    // Runs job(worker) on workers 0..count-1, worker 0 here.
    void Run(int count, const std::function<void(int)>& job) {
        job_ = &job;
        pending_.store(count - 1, std::memory_order_relaxed);
        {
            std::lock_guard lock(mutex_);
            const uint64_t generation = (state_.load(std::memory_order_relaxed) >> kCountBits) + 1;
            state_.store(generation << kCountBits | static_cast<uint64_t>(count), std::memory_order_release);
        }
        wake_.notify_all();
        job(0);
        SpinUntil([&] { return pending_.load(std::memory_order_acquire) == 0; });
    }

private:
    static constexpr int kCountBits = 8;  // state_: the generation above, the job's worker count below

    void WorkerLoop(int index) {
        uint64_t seen = 0;
        for (;;) {
            uint64_t now = state_.load(std::memory_order_acquire);
            const auto spinUntil = std::chrono::steady_clock::now() + kIdleSpin;
            for (int i = 0; now == seen; ++i) {
                Pause();
                if (i % 64 == 63 && std::chrono::steady_clock::now() > spinUntil) break;
                now = state_.load(std::memory_order_acquire);
            }
            if (now == seen) {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return quit_ || state_.load(std::memory_order_acquire) != seen; });
                if (quit_) return;
                now = state_.load(std::memory_order_acquire);
            }
            seen = now;
            // The job stays until its last worker is done, so it is this generation's.
            if (static_cast<uint64_t>(index) < (now & ((1u << kCountBits) - 1))) {
                (*job_)(index);
                pending_.fetch_sub(1, std::memory_order_release);
            }
        }
    }

    const int threads_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::atomic<uint64_t> state_{0};
    const std::function<void(int)>* job_ = nullptr;  // set before state_ moves on
    std::atomic<int> pending_{0};  // workers other than the caller still in the job
};

std::atomic<int> gThreadCount{0};  // as set; 0: the machine's count
std::mutex gPoolMutex;            // one job at a time
std::unique_ptr<Pool> gPool;
thread_local bool tInJob = false;

int Resolved(int threads) { return threads > 0 ? threads : Jobs::MachineThreadCount(); }

}  // namespace

int Jobs::MachineThreadCount() {
    int count = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
    // The cores this process may run on (taskset), when fewer.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) count = CPU_COUNT(&set);
#endif
    return std::clamp(count, 1, kMaxThreads);
}

void Jobs::SetThreadCount(int threads) { gThreadCount.store(std::clamp(threads, 0, kMaxThreads)); }

int Jobs::threadCount() { return Resolved(gThreadCount.load()); }

void Jobs::Team(int workers, const std::function<void(int worker, int workers, SpinBarrier& all)>& fn) {
    workers = std::clamp(workers, 1, threadCount());
    if (workers == 1 || tInJob) {
        SpinBarrier alone(1);
        fn(0, 1, alone);
        return;
    }
    std::lock_guard lock(gPoolMutex);  // another thread's job finishes first
    const int threads = threadCount();
    if (!gPool || gPool->threads() != threads) {
        gPool.reset();
        gPool = std::make_unique<Pool>(threads);
    }
    workers = std::min(workers, threads);
    SpinBarrier all(workers);
    const std::function<void(int)> job = [&](int worker) {
        tInJob = true;
        fn(worker, workers, all);
        tInJob = false;
    };
    gPool->Run(workers, job);
}

void Jobs::ParallelFor(int count, int grain, const std::function<void(int begin, int end, int worker)>& fn) {
    if (count <= 0) return;
    grain = std::max(grain, 1);
    const int parts = (count + grain - 1) / grain;
    const int workers = std::min(parts, threadCount());
    if (workers <= 1 || tInJob) {
        fn(0, count, 0);
        return;
    }
    // Parts of about a quarter of each worker's share, handed out in turn,
    // so that a worker held up by the system does not hold up the rest.
    const int chunk = std::max(grain, count / (workers * 4));
    std::atomic<int> next{0};
    Team(workers, [&](int worker, int, SpinBarrier&) {
        for (int begin = next.fetch_add(chunk); begin < count; begin = next.fetch_add(chunk))
            fn(begin, std::min(begin + chunk, count), worker);
    });
}

void SpinBarrier::Wait() {
    if (count_ == 1) return;
    const unsigned round = round_.load(std::memory_order_acquire);
    if (arrived_.fetch_add(1, std::memory_order_acq_rel) + 1 == count_) {
        arrived_.store(0, std::memory_order_relaxed);
        round_.store(round + 1, std::memory_order_release);
        return;
    }
    SpinUntil([&] { return round_.load(std::memory_order_acquire) != round; });
}

}  // namespace engine
