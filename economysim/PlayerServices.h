// The platform services of one simulated player, installed for game code
// while it lives: a settings store in memory, a clock the simulator sets,
// the shared content and build settings, and behind the Java bridge the
// sandbox's cash-reward service with its books in memory. The company SDK's
// calls (statistics, attribution) are answered with nothing, quietly; each
// event the game reports to the cash-reward service is told to the
// observer with what the service granted for it.
//
//   PlayerServices services(resources, buildSettings, &ledger);
//   services.clock().SetNowTicks(start);
//   engine::Runtime runtime;             // a launch of the game
//   services.Attach(runtime);            // the service's answers arrive in its frames
//   ... game code ...
//   services.cash().cash();              // what the service holds
#pragma once

#include <memory>

#include "platform/BuildSettings.h"
#include "platform/FakeClock.h"
#include "platform/NullAdMediationSdk.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "sandbox/CashServiceSandbox.h"
#include "sandbox/ReplyQueue.h"
#include "sandbox/SandboxJavaBridge.h"
#include "sandbox/SandboxSettings.h"

namespace engine {
class Runtime;
}

namespace economysim {

// Told of every event the game reports to the cash-reward service.
class GrantObserver {
public:
    virtual ~GrantObserver() = default;
    // The game reported reward `rewardID`; the service granted `granted`
    // events for it (1, or 0 when it refused) worth `cash` dollars and
    // `coins` service coins.
    virtual void Reported(int rewardID, int granted, double cash, int64_t coins) = 0;
};

class PlayerServices {
public:
    PlayerServices(const platform::Resources& resources, const platform::BuildSettings& buildSettings,
                   GrantObserver* observer);
    ~PlayerServices();
    PlayerServices(const PlayerServices&) = delete;
    PlayerServices& operator=(const PlayerServices&) = delete;

    // The sandbox's answers are delivered at the start of each of the runtime's frames.
    void Attach(engine::Runtime& runtime);

    platform::SettingsStore& store() { return *store_; }
    platform::FakeClock& clock() { return clock_; }
    sandbox::CashServiceSandbox& cash() { return *cash_; }
    // Answers still to deliver.
    bool RepliesWaiting() const { return !replies_.empty(); }

private:
    class Bridge;

    std::unique_ptr<platform::SettingsStore> store_;
    platform::FakeClock clock_;
    platform::NullAdMediationSdk ads_;
    sandbox::SandboxSettings settings_;
    sandbox::ReplyQueue replies_;
    sandbox::SandboxJavaBridge sandboxBridge_;
    std::unique_ptr<sandbox::CashServiceSandbox> cash_;
    std::unique_ptr<Bridge> bridge_;
};

}  // namespace economysim
