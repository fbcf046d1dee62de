// One run of the game process: the platform services of a data directory
// (settings store, clocks, content, build settings, and the sandbox behind
// the Java bridge and the ad SDK) installed for game code, the engine's log
// file in that directory, and the engine runtime. Every command opens one.
//
//   Session session({.dataDir = dir, .seed = 7, .clocks = Session::Clocks::GameTime});
//   session.runtime().LoadSceneNow("Main");
//
// Opening throws platform::StoreError with one line naming the path when the
// data directory, its settings file or the sandbox's file cannot be used
// (nothing is overwritten) or another process has the directory (it is
// locked while the session lives), and sandbox::SandboxSettingsError when
// the sandbox settings (sandbox.json in the data directory, then the
// --sandbox file) cannot be read.
//
// Every frame ends with the settings store's commit (platform::FrameCommit);
// SaveError() names the file and the reason while commits fail. Closing the
// session commits what the last frame and the runtime's end wrote.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ScratchDir.h"
#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "platform/BootClock.h"
#include "platform/BuildSettings.h"
#include "platform/DataDirLock.h"
#include "platform/DeviceClock.h"
#include "platform/Resources.h"
#include "platform/SqliteSettingsStore.h"
#include "sandbox/Sandbox.h"

class Session {
public:
    enum class Clocks {
        Real,      // the trusted clock follows real time (the window)
        GameTime,  // every clock follows simulated time (simulate, screenshot)
    };
    struct Options {
        // None: a fresh folder under the system's temporary folder, removed
        // with the session (headless runs that must not touch a player's data).
        std::optional<std::filesystem::path> dataDir;
        uint64_t seed = 1;
        Clocks clocks = Clocks::Real;
        std::optional<std::filesystem::path> sandboxFile;  // sandbox settings over those of the data directory
    };

    static constexpr const char* kSettingsFile = "settings.db";
    // The engine's log, every line (tilt-tower.log.1 the one before it).
    static constexpr const char* kLogFile = "tilt-tower.log";

    explicit Session(const Options& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    engine::Runtime& runtime() { return *runtime_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    platform::SettingsStore& settings() { return *store_; }
    sandbox::Sandbox& sandbox() { return *sandbox_; }
    // "cannot save to FILE: REASON" while the store cannot commit; empty otherwise.
    std::string SaveError() const;

private:
    std::unique_ptr<ScratchDir> scratch_;  // the data directory when none was given
    std::filesystem::path dataDir_;
    platform::DataDirLock lock_;  // taken before any file of the directory is opened
    engine::ScopedLogFile log_;   // every engine log line, in kLogFile
    std::unique_ptr<platform::SqliteSettingsStore> store_;
    platform::DeviceClock deviceClock_;
    platform::SystemBootClock bootClock_;
    std::unique_ptr<platform::Clock> trustedClock_;
    std::unique_ptr<platform::Clock> gameDeviceClock_;  // GameTime: the device clock follows game time too
    platform::Resources resources_;
    platform::BuildSettings buildSettings_;
    std::unique_ptr<sandbox::Sandbox> sandbox_;
    std::unique_ptr<engine::Runtime> runtime_;
};
