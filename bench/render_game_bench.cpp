// One frame of the game as the window plays it: the "Main" board with its HUD
// and N pieces under the running pusher, the physics step, every component's
// update and the drawing, offscreen at 540 x 960 on this machine's OpenGL
// (Mesa's llvmpipe when there is no GPU). The median frame is the figure to
// hold under 16.7 ms for 60 frames a second.
//   build-release/bench/render_game_bench
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchBoard.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AtlasIndex.h"

namespace {

#ifdef NDEBUG
constexpr int kSettleFrames = 60;
#else
constexpr int kSettleFrames = 2;  // the Debug smoke run only checks that it runs
#endif

void BM_GameFrame(benchmark::State& state) {
    std::string error;
    engine::render::Renderer* renderer = nullptr;
    benchboard::Board board(static_cast<int>(state.range(0)), [&](engine::Runtime& runtime) {
        auto created = engine::render::Renderer::Create({.window = {.offscreen = true}}, error);
        if (!created) return;
        engine::AtlasIndex::LoadAll();
        renderer = runtime.AddSystem(std::move(created));
    });
    if (!renderer) {
        state.SkipWithError(("cannot draw offscreen: " + error).c_str());
        return;
    }
    board.Run(kSettleFrames);  // the heap settles under the bar; shaders are compiled
    benchboard::TimeFrames(state, board);
    state.counters["triangles"] = static_cast<double>(renderer->lastFrame().triangles);
}
BENCHMARK(BM_GameFrame)->Name("GameFrame")->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
