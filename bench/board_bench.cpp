// One board frame (physics step and every component's update, no drawing)
// with N pieces on the board: under the running pusher (BoardFrame/N), and
// with the pusher stopped for 20 s (BoardResting/N; its awake counter shows
// whether the heap came to rest and fell asleep); and the board's periodic
// save with N pieces (BoardSave/N: the poses of the pieces into the
// in-memory store). So that the count stays N, tall guards (no part of the
// game) close the sides and the ledge: the open board holds a few hundred
// pieces at most.
//
// BoardFrame/N/threads:T settles its heap for 2 s of game time, then times a
// fixed run of frames one by one, on T of the engine's threads (1 and 4, or
// the one --threads gives). Its counters: the median frame (median_ms; and
// cpu_ms, the median of the main thread's processor time per frame, which
// on a shared machine leaves out the time other processes took the core),
// and per frame the awake bodies, the pairs whose bounds overlap, the
// manifolds (pairs touching) and their contact points; beside them the same
// scene in a Bullet world built Bullet's straightforward way
// (bench/ReferenceWorld.h), run through the same settling and frames with
// the pusher and the collect box on the game's recorded path: its median
// step (reference_ms), how many times faster the game's frame is
// (vs_reference), and the pieces that fell through the floor in each (fell,
// reference_fell). --no-reference leaves the reference world out (for
// profiling).
// Figures come from a Release build:
//   taskset -c 3 build-release/bench/board_bench --benchmark_filter=BoardFrame
//   taskset -c 3-6 build-release/bench/board_bench --benchmark_filter=BoardFrame --threads 4
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "bench/BenchBoard.h"
#include "bench/BenchOptions.h"
#include "bench/ReferenceWorld.h"
#include "engine/Jobs.h"

namespace {

using benchboard::Board;
using Clock = std::chrono::steady_clock;

// Frames before timing, and timed. The smoke run of a Debug build (CI) only
// checks that the cases run, so it settles and times briefly.
#ifdef NDEBUG
constexpr int kSettleFrames = 2 * 60, kTimedFrames = 1200, kRestFrames = 20 * 60;
#else
constexpr int kSettleFrames = 2, kTimedFrames = 3, kRestFrames = 2;
#endif
constexpr float kFellBelow = -0.5f;  // a piece's centre this far under the floor's top has passed through it

double Median(std::vector<double> ms) {
    if (ms.empty()) return 0;
    std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
}

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

int Fell(Board& board) {
    int n = 0;
    for (engine::GameObject* go : board.runtime().AllObjects())
        if (go->GetComponent<CoinEffect>() && go->transform().position().y < kFellBelow) ++n;
    return n;
}

// The reference world's figures for a heap of N pieces, measured once per run.
struct Reference {
    double medianMs = 0;
    int fell = 0;
};
std::map<int, Reference> gReferences;

// Runs the reference world through the settling and the timed frames with
// the kinematic bodies on the recorded path (one entry per frame).
Reference RunReference(reference::World& world, const std::vector<std::vector<reference::Pose>>& path) {
    std::vector<double> ms;
    for (size_t frame = 0; frame < path.size(); ++frame) {
        world.MoveKinematic(path[frame]);
        const auto start = Clock::now();
        world.Step(benchboard::kFrame);
        if (frame >= static_cast<size_t>(kSettleFrames)) ms.push_back(MsSince(start));
    }
    return {Median(ms), world.below(kFellBelow)};
}

bool gWithReference = true;

void BM_BoardFrame(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    engine::Jobs::SetThreadCount(static_cast<int>(state.range(1)));
    const bool measureReference = gWithReference && !gReferences.count(pieces);
    std::unique_ptr<reference::World> world;
    std::vector<std::vector<reference::Pose>> path;
    std::vector<double> ms, cpuMs;
    double pairs = 0, manifolds = 0, contacts = 0, awake = 0;
    {
        Board board(pieces);
        if (measureReference) world = std::make_unique<reference::World>(board.runtime(), BoardGeometry::Gravity());
        auto record = [&] {
            if (!world) return;
            std::vector<reference::Pose>& poses = path.emplace_back();
            for (const engine::GameObject* go : world->kinematicObjects())
                poses.push_back({go->transform().position(), go->transform().rotation()});
        };
        for (int i = 0; i < kSettleFrames; ++i) {
            board.Frame();
            record();
        }
        for (auto _ : state) {
            const double cpuStart = ThreadCpuMs();
            const auto start = Clock::now();
            board.Frame();
            ms.push_back(MsSince(start));
            cpuMs.push_back(ThreadCpuMs() - cpuStart);
            record();
            const engine::PhysicsCounts c = engine::PhysicsWorld::Get().counts();
            awake += c.awakeBodies;
            pairs += c.pairs;
            manifolds += c.manifolds;
            contacts += c.contactPoints;
        }
        const double frames = std::max<double>(1, static_cast<double>(ms.size()));
        state.counters["median_ms"] = Median(ms);
        state.counters["cpu_ms"] = Median(cpuMs);
        state.counters["pieces"] = board.Pieces();
        state.counters["awake"] = awake / frames;
        state.counters["pairs"] = pairs / frames;
        state.counters["manifolds"] = manifolds / frames;
        state.counters["contacts"] = contacts / frames;
        state.counters["fell"] = Fell(board);
    }
    // After the board is gone, so that nothing of the game's world runs beside it.
    if (world) gReferences[pieces] = RunReference(*world, path);
    if (!gReferences.count(pieces)) return;
    const Reference& ref = gReferences[pieces];
    state.counters["reference_ms"] = ref.medianMs;
    state.counters["vs_reference"] = Median(ms) > 0 ? ref.medianMs / Median(ms) : 0;
    state.counters["reference_fell"] = ref.fell;
}

void BM_BoardResting(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    board.StopPusher();
    board.Run(kRestFrames);  // time for the heap to come to rest and sleep
    benchboard::TimeFrames(state, board);
}
BENCHMARK(BM_BoardResting)->Name("BoardResting")->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// The board's periodic save of N pieces: each pose that moved into the store.
void BM_BoardSave(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    for (auto _ : state) board.Save();
    benchboard::Report(state, board);
}
BENCHMARK(BM_BoardSave)->Name("BoardSave")->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const benchopts::Options options = benchopts::Parse(argc, argv);
    gWithReference = options.reference;
    engine::Jobs::SetThreadCount(options.threads.value_or(1));  // BoardResting and BoardSave
    auto* frame = benchmark::RegisterBenchmark("BoardFrame", BM_BoardFrame);
    for (int pieces : {100, 300, 1000})
        for (int threads : options.threads ? std::vector<int>{*options.threads} : std::vector<int>{1, 4})
            frame->Args({pieces, threads});
    frame->ArgNames({"", "threads"})->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
