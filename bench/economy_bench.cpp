// Costs of the economy on the board's paths: a tap's draw of its coin kind
// and reward, a slot prize draw, a court refill, and saving and loading 500
// piece records through SettingsSerialize. Figures come from a Release build
// run by hand.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <string>

#include "economy/CoinCtrl.h"
#include "economy/DataMgr.h"
#include "engine/Runtime.h"
#include "platform/FakeClock.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"
#include "platform/Resources.h"
#include "shell/Log.h"
#include "shell/PropCtrl.h"
#include "shell/SettingsSerialize.h"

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

// Shaped like a board piece's record.
struct Piece {
    float pos[3] = {0.1f, 0.2f, 0.3f}, rot[4] = {0, 0, 0, 1};
    int32_t coinValue = 1, typeOfCoin = 0;
    std::string id = "0f8fad5b-d9cb-469f-a165-70867728950e", objectName = "Coin1(Clone)";
    int32_t spawnID = 0, coinID = 1, rewardID = 6, coinSize = 0;

    void Write(BinaryWriter& out) const {
        for (float v : pos) out.Write(v);
        for (float v : rot) out.Write(v);
        out.Write(coinValue);
        out.Write(typeOfCoin);
        out.Write(id);
        out.Write(spawnID);
        out.Write(objectName);
        out.Write(coinID);
        out.Write(rewardID);
        out.Write(coinSize);
    }
    bool Read(BinaryReader& in) {
        for (float& v : pos)
            if (!in.Read(v)) return false;
        for (float& v : rot)
            if (!in.Read(v)) return false;
        return in.Read(coinValue) && in.Read(typeOfCoin) && in.Read(id) && in.Read(spawnID) && in.Read(objectName) &&
               in.Read(coinID) && in.Read(rewardID) && in.Read(coinSize);
    }
};
using Heap = std::map<std::string, Piece>;

Heap MakeHeap(int pieces) {
    Heap heap;
    for (int i = 0; i < pieces; ++i) {
        Piece piece;
        piece.id = std::to_string(100000 + i) + piece.id.substr(6);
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
