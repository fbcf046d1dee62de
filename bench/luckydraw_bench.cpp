// Cost of scratching: one frame of a drag over a 600 x 400 cover (a curve of
// 11 points, each a patch of radius 90, with one read, write-back and upload
// of the mask). Figures come from a Release build run by hand.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "luckydraw/ScratchMask.h"
#include "luckydraw/UITouchListener.h"

namespace {

void BM_ScratchStrokeFrame(benchmark::State& state) {
    engine::Runtime runtime;
    ScratchMask* mask = engine::GameObject::Create("mask")->AddComponent<ScratchMask>();
    mask->MakeMask({600, 400}, 90);
    float x = 0;
    for (auto _ : state) {
        // 150 pixels per frame, back and forth across the cover.
        const std::vector<engine::Vector2> points =
            UITouchListener::Beizier({x - 150, 200}, {x, 200}, {x + 150, 200}, 10);
        mask->ScratchList(points);
        x = x + 150 > 600 ? 0 : x + 150;
        if (mask->scratchedPixels > 150000) mask->Reset();
    }
}
BENCHMARK(BM_ScratchStrokeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
