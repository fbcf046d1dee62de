#include "engine/Jobs.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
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

// Waits until `done()`: spins briefly (the others are about to finish), then
// gives the core away between looks.
template <class Done>
void SpinUntil(Done&& done) {
    for (int i = 0; !done(); ++i) {
        if (i < 2048)
            Pause();
        else
            std::this_thread::yield();
    }
}

// How long an idle worker keeps looking for the next job before it sleeps: a
// physics step hands out several jobs within a millisecond. It gives its core
// away between looks, so that on a busy machine the others lose little.
constexpr auto kIdleSpin = std::chrono::microseconds(1000);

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

    // Wakes the sleeping workers without a job: they look for one a while.
    void Wake() {
        {
            std::lock_guard lock(mutex_);
            const uint64_t generation = (state_.load(std::memory_order_relaxed) >> kCountBits) + 1;
            state_.store(generation << kCountBits, std::memory_order_release);
        }
        wake_.notify_all();
    }

    // Runs job on the caller (worker 0) and on the pool's workers below
    // `count` that get to it before the caller is done with it.
    void Run(int count, const std::function<void(int)>& job) {
        job_ = &job;
        open_.store(true);
        {
            std::lock_guard lock(mutex_);
            const uint64_t generation = (state_.load(std::memory_order_relaxed) >> kCountBits) + 1;
            state_.store(generation << kCountBits | static_cast<uint64_t>(count), std::memory_order_release);
        }
        wake_.notify_all();
        job(0);
        // Workers that have not started by now stay out; those inside finish.
        open_.store(false);
        SpinUntil([&] { return inside_.load() == 0; });
    }

private:
    static constexpr int kCountBits = 8;  // state_: the generation above, the job's thread count below

    void WorkerLoop(int index) {
        uint64_t seen = 0;
        for (;;) {
            uint64_t now = state_.load(std::memory_order_acquire);
            const auto spinUntil = std::chrono::steady_clock::now() + kIdleSpin;
            for (int i = 0; now == seen; ++i) {
                Pause();
                if (i % 64 == 63) {
                    if (std::chrono::steady_clock::now() > spinUntil) break;
                    std::this_thread::yield();
                }
                now = state_.load(std::memory_order_acquire);
            }
            if (now == seen) {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return quit_ || state_.load(std::memory_order_acquire) != seen; });
                if (quit_) return;
                now = state_.load(std::memory_order_acquire);
            }
            seen = now;
            if (static_cast<uint64_t>(index) >= (now & ((1u << kCountBits) - 1))) continue;
            // In only while the job is open: the caller then waits for us.
            inside_.fetch_add(1);
            if (open_.load() && (state_.load(std::memory_order_acquire) == now)) (*job_)(index);
            inside_.fetch_sub(1);
        }
    }

    const int threads_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::atomic<uint64_t> state_{0};
    const std::function<void(int)>* job_ = nullptr;  // set before state_ moves on
    std::atomic<bool> open_{false};                  // the job still takes workers
    std::atomic<int> inside_{0};                     // workers in the job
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

void Jobs::Run(int threads, const std::function<void(int worker)>& fn) {
    threads = std::clamp(threads, 1, threadCount());
    if (threads == 1 || tInJob) {
        fn(0);
        return;
    }
    std::lock_guard lock(gPoolMutex);  // another thread's job finishes first
    const int size = threadCount();
    if (!gPool || gPool->threads() != size) {
        gPool.reset();
        gPool = std::make_unique<Pool>(size);
    }
    const std::function<void(int)> job = [&](int worker) {
        tInJob = true;
        fn(worker);
        tInJob = false;
    };
    gPool->Run(std::min(threads, size), job);
}

void Jobs::Wake() {
    if (threadCount() == 1 || tInJob) return;
    std::lock_guard lock(gPoolMutex);
    if (gPool && gPool->threads() == threadCount()) gPool->Wake();
}

void Jobs::ParallelFor(int count, int grain, const std::function<void(int begin, int end)>& fn) {
    if (count <= 0) return;
    grain = std::max(grain, 1);
    const int parts = (count + grain - 1) / grain;
    const int threads = std::min(parts, threadCount());
    if (threads <= 1 || tInJob) {
        fn(0, count);
        return;
    }
    // Parts of about a quarter of each thread's share, taken in turn, so
    // that a thread held up by the system does not hold up the rest.
    const int chunk = std::max(grain, count / (threads * 4));
    std::atomic<int> next{0};
    Run(threads, [&](int) {
        for (int begin = next.fetch_add(chunk); begin < count; begin = next.fetch_add(chunk))
            fn(begin, std::min(begin + chunk, count));
    });
}

void Stages::Reset(int count) {
    if (count > capacity_) {
        counters_ = std::make_unique<Counter[]>(static_cast<size_t>(count));
        capacity_ = count;
    }
    for (int i = 0; i < count; ++i) {
        counters_[static_cast<size_t>(i)].next.store(0, std::memory_order_relaxed);
        counters_[static_cast<size_t>(i)].done.store(0, std::memory_order_relaxed);
    }
}

void Stages::WaitFor(const std::atomic<int>& done, int blocks) {
    SpinUntil([&] { return done.load(std::memory_order_acquire) >= blocks; });
}

}  // namespace engine
