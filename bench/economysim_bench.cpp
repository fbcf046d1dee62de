// The economy simulator's speed: players of the three profiles, mixed evenly,
// each played over 30 days (3 for a short look) on the real economy with the statistical board,
// reported as player-days a minute of one core. The goal is at least 10 000
// (Release); figures come from a Release build run by hand:
//
//   taskset -c 5 build-release/bench/economysim_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "common/Log.h"
#include "economy/PreCoinData.h"
#include "economysim/BoardCalibration.h"
#include "economysim/PlayerLife.h"
#include "economysim/PlayerProfile.h"
#include "engine/Debug.h"
#include "platform/BuildSettings.h"
#include "platform/Platform.h"
#include "platform/Resources.h"

namespace {

void BM_PlayerDaysMixedProfiles(benchmark::State& state) {
    const int days = static_cast<int>(state.range(0));
    platform::Resources resources;
    platform::BuildSettings buildSettings;
    platform::Install({.resources = &resources});
    std::string error;
    std::optional<BoardCalibration> calibration = BoardCalibration::LoadShipped(error);
    std::vector<PreCoinData> layouts = PreCoinData::LoadShipped();
    platform::Uninstall();
    if (!calibration) {
        state.SkipWithError(error.c_str());
        return;
    }
    economysim::SimulationContext context{.resources = &resources,
                                          .buildSettings = &buildSettings,
                                          .calibration = &*calibration,
                                          .layouts = std::move(layouts)};
    // The game's log stays quiet, as in the economy command.
    const bool logWas = Log::LOG_ENABLED;
    Log::LOG_ENABLED = false;
    engine::Debug::Sink sinkWas = engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    uint64_t seed = 1;
    int64_t playerDays = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const PlayerProfile& profile : PlayerProfile::All()) {
            economysim::PlayerLife life(context, profile, profile.name, seed++);
            benchmark::DoNotOptimize(life.Play(days));
            playerDays += days;
        }
    }
    engine::Debug::SetSink(sinkWas);
    Log::LOG_ENABLED = logWas;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.counters["player_days_a_minute"] = seconds > 0 ? static_cast<double>(playerDays) * 60 / seconds : 0;
}
BENCHMARK(BM_PlayerDaysMixedProfiles)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
