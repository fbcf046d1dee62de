// The desktop's Android side: a company SDK, a cash-reward service, an ad
// network and a store that answer the game through the platform's
// JavaBridge, AdMediationSdk and PurchaseStore interfaces (see
// CompanySdkSandbox, CashServiceSandbox, AdNetworkSandbox, StoreSandbox). Built once per session over the data directory, before
// the runtime; attached to each runtime, whose frames deliver its answers.
//
//   sandbox::Sandbox sandbox(sandbox::SandboxSettings::Load(dataDir / "sandbox.json"), dataDir, resources);
//   platform::Install({..., .javaBridge = &sandbox.javaBridge(), .adSdk = &sandbox.adSdk(),
//                      .purchases = &sandbox.purchases(), ...});
//   engine::Runtime runtime;
//   sandbox.Attach(runtime);
//
// Settings may be changed while it runs (tests set a user type or go
// offline through settings()).
#pragma once

#include <filesystem>
#include <memory>

#include "sandbox/AdNetworkSandbox.h"
#include "sandbox/CashServiceSandbox.h"
#include "sandbox/CompanySdkSandbox.h"
#include "sandbox/ReplyQueue.h"
#include "sandbox/SandboxJavaBridge.h"
#include "sandbox/SandboxSettings.h"
#include "sandbox/StoreSandbox.h"

namespace engine {
class Runtime;
}
namespace platform {
class Resources;
}

namespace sandbox {

class Sandbox {
public:
    // Throws platform::StoreError when the cash service's file cannot be opened.
    Sandbox(SandboxSettings settings, const std::filesystem::path& dataDir, const platform::Resources& resources);
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // Adds the runtime system that delivers queued answers at the start of
    // every frame; what was queued for an earlier runtime is dropped.
    void Attach(engine::Runtime& runtime);
    // Delivers what is due now (the runtime system calls it).
    void Pump() { replies_.Pump(); }

    SandboxSettings& settings() { return settings_; }
    platform::JavaBridge& javaBridge() { return bridge_; }
    platform::AdMediationSdk& adSdk() { return ads_; }
    CompanySdkSandbox& companySdk() { return company_; }
    CashServiceSandbox& cashService() { return cash_; }
    AdNetworkSandbox& adNetwork() { return ads_; }
    platform::PurchaseStore& purchases() { return store_; }
    StoreSandbox& store() { return store_; }

private:
    SandboxSettings settings_;
    ReplyQueue replies_;
    SandboxJavaBridge bridge_;
    CompanySdkSandbox company_;
    CashServiceSandbox cash_;
    AdNetworkSandbox ads_;
    StoreSandbox store_;
};

}  // namespace sandbox
