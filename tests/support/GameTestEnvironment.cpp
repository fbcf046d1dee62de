/*
 * Builds the process-wide surroundings game code runs in: a settings store, a fake clock, content
 * tables, scripted services and an engine runtime. The environment owns them all and hands raw
 * pointers to platform::Install, so the order matters: the store opens before the services are
 * installed and the runtime starts, and teardown runs the other way. Restart repeats that cycle
 * over the same stored data.
 */
#include "tests/support/GameTestEnvironment.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/Log.h"
#include "common/PropCtrl.h"
#include "economy/CoinCtrl.h"
#include "economy/DataMgr.h"
#include "platform/FrameCommit.h"
#include "platform/Platform.h"
#include "platform/SqliteSettingsStore.h"

namespace testsupport {

namespace {
std::filesystem::path ShippedContent() { return std::filesystem::path(TT_SOURCE_DIR) / "content"; }

}  // namespace

// options.start must be a real date-time, since the result of TicksFromCivil is dereferenced
// unchecked.
GameTestEnvironment::GameTestEnvironment(Options options)
    : options_(options), clock_(*platform::TicksFromCivil(options.start)) {
    if (options_.content == Content::Copy) {
        contentCopy_ = std::make_unique<TempDir>();
        // The copy must be recursive because the tables lie in the JsonFile subfolder.
        std::filesystem::copy(ShippedContent(), contentCopy_->path(), std::filesystem::copy_options::recursive);
    }
    resources_ = std::make_unique<platform::Resources>(contentCopy_ ? contentCopy_->path() : ShippedContent());
    logs_ = std::make_unique<engine::LogCapture>();
    // LOG_ENABLED is shared by the whole process, so the destructor puts the old value back for
    // later tests.
    savedLogEnabled_ = Log::LOG_ENABLED;
    Log::LOG_ENABLED = true;
    OpenStore();
    InstallServices();
    StartRuntime();
}

GameTestEnvironment::~GameTestEnvironment() {
    // The runtime goes first because its FrameCommit refers to the store; the services are
    // uninstalled before the store they point to is destroyed.
    runtime_.reset();
    platform::Uninstall();
    store_.reset();
    Log::LOG_ENABLED = savedLogEnabled_;
}

void GameTestEnvironment::OpenStore() {
    if (options_.store == Store::Memory) {
        // A memory store is kept on Restart, since its contents exist nowhere else.
        if (!store_) store_ = std::make_unique<platform::MemorySettingsStore>();
        return;
    }
    // Closes the old store before the same file is opened again.
    store_.reset();
    store_ = platform::SqliteSettingsStore::Open(settingsFile());
}

void GameTestEnvironment::InstallServices() {
    platform::Install({.settings = store_.get(),
                       .trustedClock = &clock_,
                       .deviceClock = &clock_,
                       .resources = resources_.get(),
                       .javaBridge = &javaBridge_,
                       .adSdk = &adSdk_,
                       .purchases = &purchases_,
                       .buildSettings = &buildSettings_,
                       .dataDir = dataDir_.path()});
}

std::string GameTestEnvironment::StartEconomy() {
    CoinCtrl::Init();
    std::string error = DataMgr::Init();
    // After a table error PropCtrl is left uninitialised and the caller gets the message.
    if (error.empty()) PropCtrl::InitData();
    return error;
}

void GameTestEnvironment::Restart() {
    runtime_.reset();
    platform::Uninstall();
    purchases_.Clear();  // a store's answers never reach a new process
    // A file store becomes a new object here, so the services must be installed again to point at
    // it. Recorded Java calls are kept.
    OpenStore();
    InstallServices();
    StartRuntime();
}

void GameTestEnvironment::StartRuntime() {
    // The same seed is used after each Restart.
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = options_.seed});
    runtime_->AddSystem(std::make_unique<platform::FrameCommit>(*store_));
}

int GameTestEnvironment::saveCount() const {
    auto* memory = dynamic_cast<const platform::MemorySettingsStore*>(store_.get());
    return memory ? memory->saveCount() : -1;
}

void GameTestEnvironment::WriteTable(std::string_view name, std::string_view json) {
    if (!contentCopy_) throw std::logic_error("WriteTable needs Content::Copy");
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(contentCopy_->path() / "JsonFile" / (std::string(name) + ".json"), std::ios::binary) << json;
}

void GameTestEnvironment::RemoveTable(std::string_view name) {
    if (!contentCopy_) throw std::logic_error("RemoveTable needs Content::Copy");
    // Removing a table that is not there is no error.
    std::filesystem::remove(contentCopy_->path() / "JsonFile" / (std::string(name) + ".json"));
}

std::vector<std::string> GameTestEnvironment::AttributionEvents() const {
    std::vector<std::string> events;
    for (const ScriptedJavaBridge::Call& call : javaBridge_.calls())
        if (call.method == "afStaitistic" && call.args.size() == 3) events.push_back(call.args[2].AsString());
    return events;
}

std::vector<GameTestEnvironment::Event103> GameTestEnvironment::Statistics103() const {
    std::vector<Event103> events;
    for (const ScriptedJavaBridge::Call& call : javaBridge_.calls())
        if (call.method == "upload103Statistics" && call.args.size() == 5)  // id, op, object, tabId, entrance
            events.push_back({call.args[1].AsString(), call.args[2].AsString(), call.args[4].AsString(),
                              call.args[3].AsString()});
    return events;
}

}  // namespace testsupport
