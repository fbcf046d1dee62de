// Cost of scratching: one frame of a drag over a 600 x 400 cover (a curve of
// 11 points, each a patch of radius 90, with one read, write-back and upload
// of the mask); and of one wheel prize draw when a row has fifty million
// grants left. Figures come from a Release build run by hand.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "luckydata/JsonDataMgr.h"
#include "luckydata/LDDataCtrl.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "luckydraw/ScratchMask.h"
#include "luckydraw/UITouchListener.h"
#include "platform/FakeClock.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"
#include "platform/Resources.h"

namespace {

// A wheel draw over the shipped table, one row raised to 5e7 grants left
// today: the draw weighs the rows, its cost does not grow with the grants.
void BM_WheelDrawWithFiftyMillionGrantsLeft(benchmark::State& state) {
    Log::LOG_ENABLED = false;  // as in a release build
    platform::MemorySettingsStore store;
    platform::FakeClock clock;
    platform::Resources resources;
    platform::Install({.settings = &store, .trustedClock = &clock, .deviceClock = &clock, .resources = &resources});
    auto runtime = std::make_unique<engine::Runtime>();
    LDDataCtrl::InitData();
    if (!JsonDataMgr::IsRewardPoolReady()) {
        state.SkipWithError("the lucky-draw table did not load");
        return;
    }
    CLDRewardPool& row = JsonDataMgr::s_RewardPoolList.at(36);  // reward ID 37, active from day 1
    row.m_DayLimit = row.m_LifeLimit = 50'000'000;
    LuckyDrawCtrl& ctrl = *LuckyDrawCtrl::sInstance;
    for (auto _ : state) {
        ctrl.ClearZZPRewardID();
        benchmark::DoNotOptimize(ctrl.GetZZPRewardID());
    }
    runtime.reset();
    platform::Uninstall();
}
BENCHMARK(BM_WheelDrawWithFiftyMillionGrantsLeft)->Unit(benchmark::kMicrosecond);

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
