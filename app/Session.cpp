/*
 * Builds the services a run of the game stands on and takes them down again. The platform layer is
 * given plain pointers to objects the session owns, so they are all made before the install, and
 * the runtime, whose game code uses them, comes last. Destruction goes the other way: first the
 * runtime, then the clock's mark, then the platform pointers, and only then the members
 * themselves.
 */
#include "app/Session.h"

#include "engine/Assets.h"
#include "platform/ClockHighWaterMark.h"
#include "platform/DataDir.h"
#include "platform/FrameCommit.h"
#include "platform/GameTimeClock.h"
#include "platform/Platform.h"
#include "platform/TrustedClock.h"

Session::Session(const Options& options)
    : scratch_(options.dataDir ? nullptr : std::make_unique<ScratchDir>("tilt-tower")),
      dataDir_(platform::CreateDataDir(scratch_ ? scratch_->path() : *options.dataDir)),
      lock_(dataDir_),
      log_(dataDir_ / kLogFile),
      store_(platform::SqliteSettingsStore::Open(dataDir_ / kSettingsFile)),
      buildSettings_(platform::BuildSettings::Load(platform::BuildSettings::DefaultFile(dataDir_))) {
    // On game time the trusted clock and the device clock are separate objects with the same
    // start, so they begin in agreement. On real time gameDeviceClock_ stays null, and the install
    // below falls back to the real device clock.
    if (options.clocks == Clocks::GameTime) {
        int64_t start = platform::ClockHighWaterMark::StartUtcTicks(deviceClock_, bootClock_, *store_);
        trustedClock_ = std::make_unique<platform::GameTimeClock>(start, *store_, bootClock_);
        gameDeviceClock_ = std::make_unique<platform::GameTimeClock>(start, *store_, bootClock_);
    } else {
        trustedClock_ = std::make_unique<platform::TrustedClock>(deviceClock_, bootClock_, *store_);
    }
    engine::Assets::SetRoot(resources_.contentDir());
    sandbox_ = std::make_unique<sandbox::Sandbox>(
        sandbox::SandboxSettings::Load(dataDir_ / sandbox::SandboxSettings::kFileName, options.sandboxFile), dataDir_,
        resources_);
    platform::Install({.settings = store_.get(),
                       .trustedClock = trustedClock_.get(),
                       .deviceClock = gameDeviceClock_ ? gameDeviceClock_.get() : &deviceClock_,
                       .resources = &resources_,
                       .javaBridge = &sandbox_->javaBridge(),
                       .adSdk = &sandbox_->adSdk(),
                       .purchases = &sandbox_->purchases(),
                       .buildSettings = &buildSettings_,
                       .dataDir = dataDir_});
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = options.seed});
    runtime_->AddSystem(std::make_unique<platform::FrameCommit>(*store_));
    sandbox_->Attach(*runtime_);
}

// Empty while the store reports no failed commit, so a caller can ask after every tick.
std::string Session::SaveError() const {
    if (store_->commitError().empty()) return {};
    return "cannot save to " + store_->location() + ": " + store_->commitError();
}

Session::~Session() {
    // Goes while the platform is still installed, since systems and scene objects may use it as
    // they are destroyed.
    runtime_.reset();
    // The member has the clocks' common type, so the casts find out which one the constructor
    // made. The mark needs the store, which is still open here.
    if (auto* trusted = dynamic_cast<platform::TrustedClock*>(trustedClock_.get())) trusted->WriteHighWaterMark();
    if (auto* game = dynamic_cast<platform::GameTimeClock*>(trustedClock_.get())) game->WriteHighWaterMark();
    platform::Uninstall();
    // The store commits what is pending when it closes, after the sandbox.
}
