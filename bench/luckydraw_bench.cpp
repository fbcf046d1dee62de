// Cost of one wheel prize draw when a row has fifty million grants left.
// (A scratch drag frame, patches and upload, is timed in render_game_bench.)
// Figures come from a Release build run by hand.
#include <benchmark/benchmark.h>

#include <memory>

#include "common/Log.h"
#include "engine/Runtime.h"
#include "luckydata/JsonDataMgr.h"
#include "luckydata/LDDataCtrl.h"
#include "luckydata/LuckyDrawCtrl.h"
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

}  // namespace
BENCHMARK_MAIN();
