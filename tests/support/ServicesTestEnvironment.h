// A game process over the desktop sandbox, for the services, ads, bootstrap
// and sandbox tests: an in-memory settings store, one fake clock as both the
// trusted and the device clock, a temporary copy of the shipped tables (a
// test may replace one), test build settings, and the sandbox behind a ScriptedJavaBridge
// and behind the ad SDK. Construct it first in a test; it starts a runtime
// and captures every log line (the game log switched on).
//
//   testsupport::ServicesTestEnvironment env;
//   env.sandbox().settings().userType = 8;
//   env.LoadMain();                  // the "Main" scene with GameMain
//   env.Run(1.0);                    // frames of 1/60 s; the clock moves with them
//   EXPECT_EQ(env.bridge().CallsOf("upload103Statistics").size(), 2u);
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "platform/BuildSettings.h"
#include "platform/FakeClock.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Resources.h"
#include "sandbox/Sandbox.h"
#include "tests/support/ScriptedJavaBridge.h"
#include "tests/support/TempDir.h"

namespace testsupport {

class ServicesTestEnvironment {
public:
    // Values of the test build settings; keys and secrets must never reach a log.
    static constexpr const char* kProKey = "PROKEY0123456789ABCDEFGH";
    static constexpr const char* kAccessKey = "ACCESSKEY0123456789ABCDEFGHIJKL";
    static constexpr const char* kWindfallKey = "WINDFALLKEY0123456789ABCD";
    static constexpr const char* kWindfallSecret = "WINDFALLSECRET0123456789ABCDEFGH";
    static constexpr const char* kAdSdkKey = "adsdkkey-0123456789_abcdefghijklmnopqrstuvwxyz";
    static constexpr const char* kRewardedId = "aaaaaaaaaaaaaaaa";
    static constexpr const char* kInterstitialId = "bbbbbbbbbbbbbbbb";

    explicit ServicesTestEnvironment(sandbox::SandboxSettings settings = {});
    ~ServicesTestEnvironment();
    ServicesTestEnvironment(const ServicesTestEnvironment&) = delete;
    ServicesTestEnvironment& operator=(const ServicesTestEnvironment&) = delete;

    // The game's scenes registered and "Main" loaded, as a launch does.
    void LoadMain();
    // Frames of dt seconds for `seconds` of game time, the clock moving along.
    void Run(double seconds, float dt = 1.0f / 60);
    // Ends the runtime and starts a new one over the same store, clock and
    // sandbox files: the next launch.
    void Restart();

    engine::Runtime& runtime() { return *runtime_; }
    platform::FakeClock& clock() { return clock_; }
    platform::SettingsStore& settings() { return store_; }
    sandbox::Sandbox& sandbox() { return *sandbox_; }
    ScriptedJavaBridge& bridge() { return *bridge_; }
    const engine::LogCapture& logs() const { return *logs_; }
    const std::filesystem::path& dataDir() const { return dataDir_.path(); }

    // Writes "JsonFile/<name>.json" into the content folder.
    void WriteTable(std::string_view name, std::string_view json);
    // A pool table of `rows` rows (ids firstId..), each with this reward type and value.
    static std::string PoolTable(int firstId, int rows, int rewardType, const std::string& value);

private:
    void StartRuntime();

    TempDir dataDir_;
    TempDir contentDir_;
    platform::MemorySettingsStore store_;
    platform::FakeClock clock_;
    platform::Resources resources_;
    platform::BuildSettings buildSettings_;
    sandbox::SandboxSettings sandboxSettings_;
    std::unique_ptr<sandbox::Sandbox> sandbox_;
    std::unique_ptr<ScriptedJavaBridge> bridge_;
    std::unique_ptr<engine::LogCapture> logs_;
    bool savedLogEnabled_ = false;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace testsupport
