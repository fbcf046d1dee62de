/*
 * Builds the sandbox's services around one shared settings object and reply queue, and pumps that
 * queue from a runtime system.
 */
#include "sandbox/Sandbox.h"

#include "engine/Runtime.h"

namespace sandbox {

namespace {

// Delivers the sandbox's answers at the start of each frame.
class SandboxSystem final : public engine::RuntimeSystem {
public:
    explicit SandboxSystem(Sandbox& sandbox) : sandbox_(sandbox) {}
    void PollInput() override { sandbox_.Pump(); }

private:
    Sandbox& sandbox_;
};

}  // namespace

Sandbox::Sandbox(SandboxSettings settings, const std::filesystem::path& dataDir, const platform::Resources& resources)
    : settings_(std::move(settings)),
      company_(settings_, replies_, StatsLog(dataDir / StatsLog::kFileName)),
      cash_(settings_, replies_, dataDir, resources),
      ads_(settings_, replies_),
      store_(settings_, replies_) {
    company_.Register(bridge_);
    cash_.Register(bridge_);
}

void Sandbox::Attach(engine::Runtime& runtime) {
    replies_.Clear();
    ads_.Reset();
    store_.Reset();
    // The system refers to this Sandbox, which must outlive the runtime's polling.
    runtime.AddSystem(std::make_unique<SandboxSystem>(*this));
}

}  // namespace sandbox
