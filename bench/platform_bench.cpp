// Costs of the platform pieces on the game's hot paths: Base64 of a heap
// saved as one value (as earlier builds saved it), the settings store's frame
// commit (a credit with a heap change; the pose update of the heap; one
// value), and reading a table. Figures come from a Release build run by hand:
//   build-release/bench/platform_bench --benchmark_filter=Commit

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Base64.h"
#include "platform/Json.h"
#include "platform/SqliteSettingsStore.h"

namespace {

// About what 500 pieces take in a heap saved as one value.
constexpr size_t kBoardSaveBytes = 500 * 48;

void BM_Base64EncodeBoardSave(benchmark::State& state) {
    const std::vector<uint8_t> bytes(kBoardSaveBytes, 0x5A);
    for (auto _ : state) benchmark::DoNotOptimize(platform::Base64Encode(bytes));
}
BENCHMARK(BM_Base64EncodeBoardSave);

void BM_Base64DecodeBoardSave(benchmark::State& state) {
    const std::string text = platform::Base64Encode(std::vector<uint8_t>(kBoardSaveBytes, 0x5A));
    for (auto _ : state) benchmark::DoNotOptimize(platform::Base64Decode(text));
}
BENCHMARK(BM_Base64DecodeBoardSave);

// A settings file as a played game holds it: about 150 values and a heap of
// 300 pieces, committed. In a folder under the current one, so that it is on
// the disk the build is on (not a memory file system).
struct PlayedStore {
    std::filesystem::path dir;
    std::unique_ptr<platform::SqliteSettingsStore> store;
    int nextPiece = 0;

    PlayedStore() {
        std::string pattern = (std::filesystem::current_path() / "store-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        store = platform::SqliteSettingsStore::Open(dir / "settings.db");
        for (int k = 0; k < 18; ++k) {
            store->SetInt("coin_reward_usestr_" + std::to_string(k), 3);
            store->SetInt("today_reward_pool_count_" + std::to_string(k + 1), 2);
            store->SetInt("life_reward_pool_count_" + std::to_string(k + 1), 40);
        }
        for (int k = 0; k < 9; ++k) store->SetInt("coin_type_usestr_" + std::to_string(k), 30);
        for (int k = 0; k < 90; ++k) store->SetString("setting_" + std::to_string(k), "some value " + std::to_string(k));
        store->SetInt("cur_coin_amount", 80);
        store->SetInt("lhj_can_play_count", 2);
        store->SetString("reward_cache_list", "");
        for (int i = 0; i < 300; ++i) AddPiece();
        store->Commit();
    }
    ~PlayedStore() {
        store.reset();
        std::filesystem::remove_all(dir);
    }
    static std::string Id(int n) { return std::to_string(100000 + n) + "-d9cb-469f-a165-70867728950e"; }
    // A piece as the board writes it: a record of about 100 bytes, a pose of 28.
    void AddPiece() {
        store->PutPiece("Main_CoinSaveData", Id(nextPiece++), std::vector<uint8_t>(100, 0x11), std::vector<uint8_t>(28, 0x22));
    }
};

// One frame with a credit and a heap change: a reward piece falls into the
// collect box (court counters, the reward queue, a slot chance, its row
// gone) and a tap drops a new piece (the balance, its row), committed.
void BM_FrameCommit(benchmark::State& state) {
    PlayedStore played;
    platform::SettingsStore& store = *played.store;
    int frame = 0, oldest = 0;
    for (auto _ : state) {
        ++frame;
        store.SetInt("coin_type_usestr_0", 30 + frame % 2);
        store.SetInt("coin_reward_usestr_5", 3 + frame % 2);
        store.SetString("reward_cache_list", frame % 2 ? "6;" : "");
        store.SetInt("lhj_can_play_count", 2 + frame % 2);
        store.ErasePiece("Main_CoinSaveData", PlayedStore::Id(oldest++));
        store.SetInt("cur_coin_amount", 80 + frame % 2);
        played.AddPiece();
        if (!store.Commit()) state.SkipWithError(store.commitError().c_str());
    }
}
BENCHMARK(BM_FrameCommit)->Unit(benchmark::kMicrosecond);

// The periodic pose update of the whole heap (300 pieces that all moved), committed.
void BM_PoseUpdateCommit(benchmark::State& state) {
    PlayedStore played;
    platform::SettingsStore& store = *played.store;
    uint8_t stamp = 0;
    for (auto _ : state) {
        ++stamp;
        for (int i = 0; i < played.nextPiece; ++i)
            store.SetPiecePose("Main_CoinSaveData", PlayedStore::Id(i), std::vector<uint8_t>(28, stamp));
        if (!store.Commit()) state.SkipWithError(store.commitError().c_str());
    }
}
BENCHMARK(BM_PoseUpdateCommit)->Unit(benchmark::kMicrosecond);

void BM_StoreWriteInt(benchmark::State& state) {
    PlayedStore played;
    int coins = 0;
    for (auto _ : state) {
        played.store->SetInt("coin", ++coins);
        played.store->Commit();
    }
}
BENCHMARK(BM_StoreWriteInt)->Unit(benchmark::kMicrosecond);

void BM_ParseTable(benchmark::State& state) {
    std::string table = "[";
    for (int i = 1; i <= 40; ++i) {
        if (i > 1) table += ',';
        table += "{\"id\":";
        table += std::to_string(i);
        table += ",\"type\":\"1\",\"value\":0.50,\"reward_list\":[1,2,3]}";
    }
    table += ']';
    for (auto _ : state) {
        const auto rows = platform::ParseJson(table);
        int sum = 0;
        for (size_t i = 0; i < rows->Size(); ++i) sum += (*rows)[i].Get("id")->AsInt().value_or(0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ParseTable);

}  // namespace

BENCHMARK_MAIN();
