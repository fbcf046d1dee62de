/*
 * Builds the set of platform services one player runs on and installs it for the lifetime of the
 * object. A reward event goes from game code through the Bridge to the sandbox service, and the
 * Bridge works out what was granted by comparing the service's totals before and after the call.
 * The service's answers wait in a queue that a runtime drains once Attach has added the system for
 * it. Installed pointers refer to members here, so this object must outlive the runtimes attached
 * to it.
 */
#include "economysim/PlayerServices.h"

#include <cmath>

#include "engine/Runtime.h"
#include "platform/Platform.h"

namespace economysim {

namespace {

// A settings store whose commits go nowhere: the player lives in memory only.
class MemoryOnlyStore final : public platform::SettingsStore {
public:
    std::string location() const override { return "memory"; }

protected:
    std::optional<std::string> WriteChanges(const Changes&, bool) override { return std::nullopt; }
    bool WritesChanges() const override { return false; }
};

// Delivers the sandbox's answers at the start of each frame.
class ReplySystem final : public engine::RuntimeSystem {
public:
    explicit ReplySystem(sandbox::ReplyQueue& replies) : replies_(replies) {}
    void PollInput() override { replies_.Pump(); }

private:
    sandbox::ReplyQueue& replies_;
};

}  // namespace

// The cash-reward service's class goes to the sandbox, watched for the
// events it grants; every other class (the company SDK) answers nothing.
class PlayerServices::Bridge final : public platform::JavaBridge {
public:
    Bridge(sandbox::SandboxJavaBridge& sandbox, sandbox::CashServiceSandbox& cash, GrantObserver* observer)
        : sandbox_(sandbox), cash_(cash), observer_(observer) {}

    platform::JavaValue CallStatic(std::string_view className, std::string_view method,
                                   const std::vector<platform::JavaValue>& args) override {
        // An empty value answers calls to other classes, so they reach neither the sandbox nor the
        // observer.
        if (className != sandbox::CashServiceSandbox::kClass) return {};
        if (method != "launchEvent" || !observer_ || args.empty()) return sandbox_.CallStatic(className, method, args);
        // The totals are read on both sides of the call because the observer needs the change, not
        // the balance: cash going from 1.25 to 1.50 is reported as 0.25. A refused event leaves
        // the count unchanged and is reported with 0 granted.
        const int grantedBefore = cash_.grantedEvents();
        const double cashBefore = cash_.cash();
        const int coinBefore = cash_.coin();
        platform::JavaValue result = sandbox_.CallStatic(className, method, args);
        // Widening the new balance first makes the subtraction 64-bit, as the observer's parameter
        // expects.
        observer_->Reported(args[0].AsInt(), cash_.grantedEvents() - grantedBefore, cash_.cash() - cashBefore,
                            int64_t{cash_.coin()} - coinBefore);
        return result;
    }

private:
    sandbox::SandboxJavaBridge& sandbox_;
    sandbox::CashServiceSandbox& cash_;
    GrantObserver* observer_;
};

PlayerServices::PlayerServices(const platform::Resources& resources, const platform::BuildSettings& buildSettings,
                               GrantObserver* observer)
    : store_(std::make_unique<MemoryOnlyStore>()) {
    settings_.replyDelay = 0;  // answers in the next frame
    // The service gets its own store, so its books do not mix with the game's settings in store_.
    // It takes settings_ and replies_, which are declared before it and so are constructed earlier
    // and destroyed later.
    cash_ = std::make_unique<sandbox::CashServiceSandbox>(settings_, replies_, std::make_unique<MemoryOnlyStore>(),
                                                          resources);
    cash_->Register(sandboxBridge_);
    bridge_ = std::make_unique<Bridge>(sandboxBridge_, *cash_, observer);
    // Trusted and device time share one clock, so moving it moves both together and they cannot
    // disagree.
    platform::Install({.settings = store_.get(),
                       .trustedClock = &clock_,
                       .deviceClock = &clock_,
                       .resources = &resources,
                       .javaBridge = bridge_.get(),
                       .adSdk = &ads_,
                       .buildSettings = &buildSettings});
}

// Uninstalling in the body comes before the members are destroyed, so the platform is not left
// pointing at them.
PlayerServices::~PlayerServices() { platform::Uninstall(); }

void PlayerServices::Attach(engine::Runtime& runtime) {
    // Answers meant for an earlier runtime are dropped, so a new launch does not receive them.
    replies_.Clear();
    runtime.AddSystem(std::make_unique<ReplySystem>(replies_));
}

}  // namespace economysim
