// One run of the game process: the platform services of a data directory
// (settings store, clocks, content, build settings, bridges) installed for
// game code, and the engine runtime. Every command opens one.
//
//   Session session({.dataDir = dir, .seed = 7, .clocks = Session::Clocks::GameTime});
//   session.runtime().LoadSceneNow("Main");
//
// Opening throws platform::StoreError with one line naming the path when the
// data directory or its settings file cannot be used; nothing is overwritten.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/Runtime.h"
#include "platform/BuildSettings.h"
#include "platform/DeviceClock.h"
#include "platform/NullAdMediationSdk.h"
#include "platform/NullJavaBridge.h"
#include "platform/Resources.h"
#include "platform/SqliteSettingsStore.h"

class Session {
public:
    enum class Clocks {
        Real,      // the trusted clock follows real time (the window)
        GameTime,  // every clock follows simulated time (simulate, screenshot)
    };
    struct Options {
        std::filesystem::path dataDir;
        uint64_t seed = 1;
        Clocks clocks = Clocks::Real;
    };

    static constexpr const char* kSettingsFile = "settings.db";

    explicit Session(const Options& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    engine::Runtime& runtime() { return *runtime_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    platform::SettingsStore& settings() { return *store_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<platform::SqliteSettingsStore> store_;
    platform::DeviceClock deviceClock_;
    std::unique_ptr<platform::Clock> trustedClock_;
    std::unique_ptr<platform::Clock> gameDeviceClock_;  // GameTime: the device clock follows game time too
    platform::Resources resources_;
    platform::BuildSettings buildSettings_;
    platform::NullJavaBridge javaBridge_;
    platform::NullAdMediationSdk adSdk_;
    std::unique_ptr<engine::Runtime> runtime_;
};
