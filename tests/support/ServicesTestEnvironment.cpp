/*
 * Assembles a game process for a test and takes it down in order. The constructor fills the
 * content folder and the build settings, starts the log capture, builds the sandbox with the
 * bridge around it, installs these as the platform and then starts a runtime. LoadMain and Run
 * work on that runtime, and Restart replaces it while the rest stays. The platform is handed
 * pointers to this object's members, so they must outlive each runtime.
 */
#include "tests/support/ServicesTestEnvironment.h"

#include <fstream>

#include "common/Log.h"
#include "platform/FrameCommit.h"
#include "platform/Platform.h"
#include "scenes/Scenes.h"

namespace testsupport {

ServicesTestEnvironment::ServicesTestEnvironment(sandbox::SandboxSettings settings)
    : resources_(contentDir_.path()), sandboxSettings_(std::move(settings)) {
    // The shipped tables, which a test may replace with WriteTable.
    std::filesystem::create_directories(contentDir_.path() / "JsonFile");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TT_SOURCE_DIR) / "content/JsonFile"))
        std::filesystem::copy_file(entry.path(), contentDir_.path() / "JsonFile" / entry.path().filename());
    buildSettings_.Set("PRO_KEY", kProKey);
    buildSettings_.Set("ACCESS_KEY", kAccessKey);
    buildSettings_.Set("WINDFALL_KEY", kWindfallKey);
    buildSettings_.Set("WINDFALL_SECRET", kWindfallSecret);
    buildSettings_.Set("AD_SDK_KEY", kAdSdkKey);
    buildSettings_.Set("AD_REWARDVIDEO_ID", kRewardedId);
    buildSettings_.Set("AD_INTERSTITIAL_ID", kInterstitialId);
    savedLogEnabled_ = Log::LOG_ENABLED;
    Log::LOG_ENABLED = true;
    logs_ = std::make_unique<engine::LogCapture>();
    sandbox_ = std::make_unique<sandbox::Sandbox>(sandboxSettings_, dataDir_.path(), resources_);
    bridge_ = std::make_unique<ScriptedJavaBridge>(&sandbox_->javaBridge());
    platform::Install({.settings = &store_,
                       .trustedClock = &clock_,
                       .deviceClock = &clock_,
                       .resources = &resources_,
                       .javaBridge = bridge_.get(),
                       .adSdk = &sandbox_->adSdk(),
                       .purchases = &sandbox_->purchases(),
                       .buildSettings = &buildSettings_,
                       .dataDir = dataDir_.path()});
    StartRuntime();
}

// The runtime goes first, while the platform it runs on is still installed. The sandbox, the store
// and the folders are destroyed as members, after Uninstall.
ServicesTestEnvironment::~ServicesTestEnvironment() {
    runtime_.reset();
    platform::Uninstall();
    logs_.reset();
    Log::LOG_ENABLED = savedLogEnabled_;
}

void ServicesTestEnvironment::StartRuntime() {
    runtime_ = std::make_unique<engine::Runtime>();
    runtime_->AddSystem(std::make_unique<platform::FrameCommit>(store_));
    sandbox_->Attach(*runtime_);
}

void ServicesTestEnvironment::LoadMain() {
    RegisterGameScenes(*runtime_);
    runtime_->LoadSceneNow("Main");
}

void ServicesTestEnvironment::Run(double seconds, float dt) {
    // Rounds to the nearest frame: 1.0 s over the float 1/60 gives about 59.999997, which
    // truncation alone would turn into 59 frames instead of 60.
    const int frames = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < frames; ++i) {
        clock_.AdvanceSeconds(dt);
        runtime_->Tick(dt);
    }
}

void ServicesTestEnvironment::Restart() {
    // The old runtime must be gone before StartRuntime makes another. Scenes are registered per
    // runtime, so a test calls LoadMain again afterwards.
    runtime_.reset();
    bridge_->Clear();
    StartRuntime();
}

void ServicesTestEnvironment::WriteTable(std::string_view name, std::string_view json) {
    std::ofstream(contentDir_.path() / "JsonFile" / (std::string(name) + ".json"), std::ios::binary) << json;
}

// The value goes in unquoted, so a string must bring its own quotes. With firstId 7 and rows 2 the
// ids are 7 and 8; zero rows give an empty array.
std::string ServicesTestEnvironment::PoolTable(int firstId, int rows, int rewardType, const std::string& value) {
    std::string json = "[";
    for (int i = 0; i < rows; ++i) {
        if (i > 0) json += ",";
        json += "{\"id\":" + std::to_string(firstId + i) +
                ",\"pool_id\":1,\"day_limit\":5,\"life_limit\":50,\"reward_type\":" + std::to_string(rewardType) +
                ",\"value\":" + value + ",\"active_day\":1}";
    }
    return json + "]";
}

}  // namespace testsupport
