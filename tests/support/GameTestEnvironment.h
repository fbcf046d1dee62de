// A game process for a test: the platform services over test doubles, and an
// engine runtime. Construct it first in a test (or a fixture), one at a time
// (the engine runs one runtime at a time); it installs the services, turns
// the game log on and captures every log line.
//
//   testsupport::GameTestEnvironment env;          // in-memory store, shipped content/
//   ASSERT_EQ(env.StartEconomy(), "");             // CoinCtrl, DataMgr, PropCtrl as at start-up
//   env.clock().AdvanceSeconds(22 * 3600);
//   PropCtrl::CheckRefreshDay();
//   EXPECT_EQ(env.AttributionEvents(), (std::vector<std::string>{"rudid_ad_15"}));
//
// Options:
//   store    Memory: a MemorySettingsStore (saveCount() counts flushes);
//            File: an SqliteSettingsStore in a temporary folder, reopened by Restart().
//   content  Shipped: the source tree's content/; Copy: a temporary copy of it
//            that WriteTable / RemoveTable may change.
//   start    the clock's local date-time (FakeClock: both the trusted and the device clock).
//
// Frames end with the store's commit (platform::FrameCommit), as in the game.
// Restart() ends the runtime and starts a new one over the same store (the
// file store is closed and opened again), as a new launch of the game would;
// process-wide state is reset, the statics of the game must be restored again
// (StartEconomy()). The log capture and the clock carry over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/GameStats.h"
#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "platform/BuildSettings.h"
#include "platform/DateTime.h"
#include "platform/FakeClock.h"
#include "platform/MemorySettingsStore.h"
#include "platform/NullAdMediationSdk.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "tests/support/ScriptedJavaBridge.h"
#include "tests/support/ScriptedPurchaseStore.h"
#include "tests/support/TempDir.h"

namespace testsupport {

class GameTestEnvironment {
public:
    enum class Store { Memory, File };
    enum class Content { Shipped, Copy };
    struct Options {
        Store store = Store::Memory;
        Content content = Content::Shipped;
        platform::CivilDateTime start{.year = 2026, .month = 3, .day = 2, .hour = 10};
        uint64_t seed = 1;
    };

    // A protocol-103 statistics event as the game sent it.
    struct Event103 {
        std::string operationCode, statisticsObject, entrance, tabId;
        bool operator==(const Event103&) const = default;
    };

    GameTestEnvironment() : GameTestEnvironment(Options{}) {}
    explicit GameTestEnvironment(Options options);
    ~GameTestEnvironment();
    GameTestEnvironment(const GameTestEnvironment&) = delete;
    GameTestEnvironment& operator=(const GameTestEnvironment&) = delete;

    // The economy's start-up, in the bootstrap's order: CoinCtrl::Init,
    // DataMgr::Init, then (when the tables loaded) PropCtrl::InitData.
    // Gives DataMgr's message, "" when the tables loaded.
    std::string StartEconomy();
    // A new launch over the same store.
    void Restart();

    platform::SettingsStore& settings() { return *store_; }
    // The build settings game code reads (all empty unless a test sets them).
    platform::BuildSettings& buildSettings() { return buildSettings_; }
    // Flushes of the in-memory store (Store::Memory only; -1 otherwise).
    int saveCount() const;
    // The settings file (Store::File only).
    std::filesystem::path settingsFile() const { return dataDir_ / "settings.db"; }
    platform::FakeClock& clock() { return clock_; }
    // Local ticks of now.
    int64_t now() { return clock_.NowTicks(); }
    engine::Runtime& runtime() { return *runtime_; }
    ScriptedJavaBridge& javaBridge() { return javaBridge_; }
    // The store the shop's purchases go to; the test answers them.
    ScriptedPurchaseStore& purchases() { return purchases_; }
    const engine::LogCapture& logs() const { return *logs_; }
    // Forgets the log lines and the Java calls so far (the events sent).
    void ClearLogs() {
        logs_->Clear();
        javaBridge_.Clear();
    }

    // Content::Copy only: replace or remove the table "JsonFile/<name>.json".
    void WriteTable(std::string_view name, std::string_view json);
    void RemoveTable(std::string_view name);

    // Attribution event types sent (CompanySDKInterfaces::BuySDK::AFStaitistic), in order.
    std::vector<std::string> AttributionEvents() const;
    // Protocol-103 events sent (GameStats::Upload103), in order.
    std::vector<Event103> Statistics103() const;

private:
    void OpenStore();
    void InstallServices();
    // A runtime whose frames end with the store's commit.
    void StartRuntime();

    Options options_;
    TempDir dataDir_;
    std::unique_ptr<TempDir> contentCopy_;
    std::unique_ptr<platform::SettingsStore> store_;
    platform::FakeClock clock_;
    std::unique_ptr<platform::Resources> resources_;
    platform::BuildSettings buildSettings_;
    ScriptedJavaBridge javaBridge_;
    platform::NullAdMediationSdk adSdk_;
    ScriptedPurchaseStore purchases_;
    std::unique_ptr<engine::LogCapture> logs_;
    bool savedLogEnabled_ = false;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace testsupport
