// Costs of the economy on the board's paths: a tap's draw of its coin kind
// and reward, a slot prize draw, a court refill, and saving and loading 500
// piece records through SettingsSerialize. Figures come from a Release build
// run by hand.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <string>

#include "board/CoinData.h"
#include "common/Log.h"
#include "common/PropCtrl.h"
#include "common/SettingsSerialize.h"
#include "economy/CoinCtrl.h"
#include "economy/DataMgr.h"
#include "engine/Runtime.h"
#include "platform/FakeClock.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"
#include "platform/Resources.h"

namespace {

// A first-day player over the shipped tables.
struct Economy {
    platform::MemorySettingsStore store;
    platform::FakeClock clock;
    platform::Resources resources;
    std::unique_ptr<engine::Runtime> runtime;
    Economy() {
        Log::LOG_ENABLED = false;  // as in a release build
        platform::Install({.settings = &store, .trustedClock = &clock, .deviceClock = &clock, .resources = &resources});
        runtime = std::make_unique<engine::Runtime>();
        CoinCtrl::Init();
        if (!DataMgr::Init().empty()) std::abort();
        PropCtrl::InitData();
    }
    ~Economy() {
        runtime.reset();
        platform::Uninstall();
    }
};

// The board's piece records, keyed by id as the board store keeps them.
using Heap = std::map<std::string, CoinData>;

Heap MakeHeap(int pieces) {
    Heap heap;
    for (int i = 0; i < pieces; ++i) {
        CoinData piece;
        piece.posX = 0.1f;
        piece.posY = 0.2f;
        piece.posZ = 0.3f;
        piece.id = std::to_string(100000 + i) + "-d9cb-469f-a165-70867728950e";
        piece.objectName = "Coin1(Clone)";
        piece.coinID = 1;
        piece.rewardID = 6;
        heap.emplace(piece.id, piece);
    }
    return heap;
}

void BM_TapDraw(benchmark::State& state) {
    Economy economy;
    CoinCtrl& coins = *CoinCtrl::sInstance;
    for (auto _ : state) {
        const int coinID = coins.CreateClickCoin();
        benchmark::DoNotOptimize(coins.CreateRewardID(coinID));
    }
}
BENCHMARK(BM_TapDraw);

void BM_SlotPrizeDraw(benchmark::State& state) {
    Economy economy;
    for (auto _ : state) benchmark::DoNotOptimize(CoinCtrl::sInstance->GetLHJPoolID());
}
BENCHMARK(BM_SlotPrizeDraw);

void BM_CourtRefill60(benchmark::State& state) {
    Economy economy;
    for (auto _ : state) benchmark::DoNotOptimize(CoinCtrl::sInstance->ResetAllCoin(60));
}
BENCHMARK(BM_CourtRefill60);

void BM_SaveHeap500(benchmark::State& state) {
    Economy economy;
    const Heap heap = MakeHeap(500);
    for (auto _ : state) SettingsSerialize<Heap>::Save("Main_CoinSaveData", heap);
    state.counters["bytes"] = static_cast<double>(economy.store.GetString("Main_CoinSaveData").size());
}
BENCHMARK(BM_SaveHeap500);

void BM_LoadHeap500(benchmark::State& state) {
    Economy economy;
    SettingsSerialize<Heap>::Save("Main_CoinSaveData", MakeHeap(500));
    for (auto _ : state) benchmark::DoNotOptimize(SettingsSerialize<Heap>::Load("Main_CoinSaveData"));
}
BENCHMARK(BM_LoadHeap500);

}  // namespace

BENCHMARK_MAIN();
