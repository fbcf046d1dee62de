// What the game writes to the disk: one game minute of the board with a heap
// of 300 pieces, tapped twice a second by a money user (rewards queued and
// reported), every frame committed to a settings file in a folder under the
// current one (on the disk the build is on), and one durable commit a
// minute as the day check makes. Counters per game minute: write_bytes of
// /proc/self/io (what reached the block layer) and wchar (what was written,
// cached or not). Figures come from a Release build:
//   build-release/bench/disk_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchBoard.h"
#include "board/TouchClickArea.h"
#include "common/GameFlags.h"
#include "engine/physics/BoxCollider.h"
#include "platform/SqliteSettingsStore.h"

namespace {

using benchboard::Board;

#ifdef NDEBUG
constexpr double kPlaySeconds = 60;
#else
constexpr double kPlaySeconds = 1;  // the Debug smoke run only checks that it runs
#endif
constexpr double kTapsPerSecond = 2;

// A field of /proc/self/io ("write_bytes", "wchar"); -1 when unreadable.
double IoCounter(const std::string& field) {
    std::ifstream io("/proc/self/io");
    std::string name;
    double value = 0;
    while (io >> name >> value)
        if (name == field + ":") return value;
    return -1;
}

// Taps at random points of the tap area, as the simulated player makes them.
void Tap() {
    auto* area = engine::FindObjectOfType<TouchClickArea>();
    auto* box = area ? area->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) return;
    const engine::Bounds b = box->bounds();
    area->TapWorldPoint({engine::Random::Range(b.min().x, b.max().x), 0, engine::Random::Range(b.min().z, b.max().z)});
}

void BM_DiskWrittenPerGameMinute(benchmark::State& state) {
    std::string pattern = (std::filesystem::current_path() / "disk-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const std::filesystem::path dir = pattern;
    {
        auto store = platform::SqliteSettingsStore::Open(dir / "settings.db");
        GameFlags::IsMoneyUser = true;
        Board board(static_cast<int>(state.range(0)), {}, store.get());
        CoinCtrl::sInstance->AddCoin(1000);  // the balance lasts the minute
        board.Run(60);
        store->Save();
        board.Frame();
        double written = 0, wchar = 0;
        for (auto _ : state) {
            const double bytesBefore = IoCounter("write_bytes"), wcharBefore = IoCounter("wchar");
            double due = 0;
            for (int f = 0; f < static_cast<int>(kPlaySeconds * 60); ++f) {
                board.clock().AdvanceSeconds(benchboard::kFrame);
                for (due += kTapsPerSecond * benchboard::kFrame; due >= 1; due -= 1) Tap();
                board.Frame();
            }
            store->Save();  // the day check's flush, once a minute
            board.Frame();
            written += IoCounter("write_bytes") - bytesBefore;
            wchar += IoCounter("wchar") - wcharBefore;
        }
        const double minutes = static_cast<double>(state.iterations()) * kPlaySeconds / 60;
        state.counters["write_bytes_per_min"] = written / minutes;
        state.counters["wchar_per_min"] = wchar / minutes;
        benchboard::Report(state, board);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DiskWrittenPerGameMinute)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
