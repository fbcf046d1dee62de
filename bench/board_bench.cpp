// One board frame (physics step and every component's update, no drawing)
// with N pieces on the board: under the running pusher (BoardFrame/N), and
// with the pusher stopped for 20 s (BoardResting/N; its awake counter shows
// whether the heap came to rest and fell asleep);
// and the board's periodic save with N pieces (BoardSave/N: the poses of the
// pieces into the in-memory store).
// So that the count stays N, tall guards (no part of the game) close the
// sides and the ledge: the open board holds a few hundred pieces at most.
// Figures come from a Release build:
//   build-release/bench/board_bench
#include <benchmark/benchmark.h>

#include "bench/BenchBoard.h"

namespace {

using benchboard::Board;

// Frames before timing. The smoke run of a Debug build (CI) only checks that
// the cases run, so it settles briefly.
#ifdef NDEBUG
constexpr int kSettleFrames = 60, kRestFrames = 20 * 60;
#else
constexpr int kSettleFrames = 2, kRestFrames = 2;
#endif

void BM_BoardFrame(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    board.Run(kSettleFrames);  // the heap settles under the bar
    benchboard::TimeFrames(state, board);
}
BENCHMARK(BM_BoardFrame)->Name("BoardFrame")->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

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

BENCHMARK_MAIN();
