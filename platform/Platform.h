// The registry through which game code reaches the platform services. The
// app (or a test fixture) builds the services, installs them once, and game
// code asks for them by short accessors:
//
//   platform::Install({.settings = &store, .trustedClock = &trusted, .deviceClock = &device,
//                      .resources = &resources, .javaBridge = &bridge, .adSdk = &ads,
//                      .purchases = &store, .buildSettings = &buildSettings, .dataDir = dataDir});
//   platform::Settings().SetInt("coin", 10);
//   int64_t now = platform::Trusted().NowTicks();
//
// The registry does not own the services; they must outlive their
// installation (Uninstall() or the next Install). Using a service that was
// not installed ends the process with a message naming it. Main thread only.
#pragma once

#include <filesystem>

#include "platform/AdMediationSdk.h"
#include "platform/BuildSettings.h"
#include "platform/Clock.h"
#include "platform/JavaBridge.h"
#include "platform/PurchaseStore.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"

namespace platform {

struct Services {
    SettingsStore* settings = nullptr;
    Clock* trustedClock = nullptr;  // days, cooldowns, timers: TrustedClock, GameTimeClock or FakeClock
    Clock* deviceClock = nullptr;   // the device's own time: DeviceClock or FakeClock
    const Resources* resources = nullptr;
    JavaBridge* javaBridge = nullptr;
    AdMediationSdk* adSdk = nullptr;
    PurchaseStore* purchases = nullptr;  // the shop's real-money purchases
    const BuildSettings* buildSettings = nullptr;
    std::filesystem::path dataDir{};  // where the game keeps its files
};

void Install(const Services& services);
void Uninstall();
const Services& Current();

SettingsStore& Settings();
Clock& Trusted();
Clock& Device();
const Resources& ContentResources();
JavaBridge& Java();
AdMediationSdk& Ads();
PurchaseStore& Purchases();
const BuildSettings& Build();
const std::filesystem::path& DataDir();

}  // namespace platform
