// Cost of one frame's sequence phase with many waiting sequences.
//   build-release/bench/sequence_bench
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Sequence.h"

namespace {

// All sequences of a run share this one component, so resumes is their total, not a figure for one
// sequence.
struct Waiter : engine::Component {
    int64_t resumes = 0;
    engine::Sequence WaitForever(double seconds) {
        for (;;) {
            co_await engine::Wait(seconds);
            ++resumes;
        }
    }
    engine::Sequence EveryFrame() {
        for (;;) {
            co_await engine::NextFrame();
            ++resumes;
        }
    }
};

// N sequences, each waiting between 0.1 and 2 s: most frames resume few.
void BM_WaitingSequences(benchmark::State& state) {
    engine::Runtime runtime;
    auto* w = engine::GameObject::Create("w")->AddComponent<Waiter>();
    // Each sequence keeps the one delay drawn here for all its waits, so short ones resume far
    // more often: 0.1 s comes due about every sixth frame, 2 s about every 120th.
    for (int64_t i = 0; i < state.range(0); ++i) w->StartSequence(w->WaitForever(engine::Random::Range(0.1f, 2.0f)));
    for (auto _ : state) runtime.Tick(1.0f / 60);
    // The counter is the mean over the run, which shows how much of a frame's cost is spent on
    // waking rather than on waiting sequences.
    state.counters["resumes/frame"] = benchmark::Counter(static_cast<double>(w->resumes) / state.iterations());
}
BENCHMARK(BM_WaitingSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

// N sequences all resuming every frame.
void BM_EveryFrameSequences(benchmark::State& state) {
    engine::Runtime runtime;
    auto* w = engine::GameObject::Create("w")->AddComponent<Waiter>();
    // The sequences start before the timed loop, so only the ticks are measured.
    for (int64_t i = 0; i < state.range(0); ++i) w->StartSequence(w->EveryFrame());
    for (auto _ : state) runtime.Tick(1.0f / 60);
}
BENCHMARK(BM_EveryFrameSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
