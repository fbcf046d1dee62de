// Costs of the platform pieces on the game's hot paths: the board save
// (Base64 of the piece records plus one store write), a settings write, and
// reading a table. Figures come from a Release build run by hand.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Base64.h"
#include "platform/Json.h"
#include "platform/SqliteSettingsStore.h"

namespace {

// About what 500 pieces take in the board save.
constexpr size_t kBoardSaveBytes = 500 * 48;

std::filesystem::path ScratchFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tilt-tower-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern) / "settings.db";
}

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

void BM_StoreWriteBoardSave(benchmark::State& state) {
    const std::filesystem::path file = ScratchFile();
    {
        auto store = platform::SqliteSettingsStore::Open(file);
        const std::string text = platform::Base64Encode(std::vector<uint8_t>(kBoardSaveBytes, 0x5A));
        for (auto _ : state) store->SetString("board_save", text);
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_StoreWriteBoardSave);

void BM_StoreWriteInt(benchmark::State& state) {
    const std::filesystem::path file = ScratchFile();
    {
        auto store = platform::SqliteSettingsStore::Open(file);
        int coins = 0;
        for (auto _ : state) store->SetInt("coin", ++coins);
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_StoreWriteInt);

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
