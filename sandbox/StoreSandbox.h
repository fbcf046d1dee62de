// The sandbox's store behind platform::PurchaseStore. What it answers is the
// setting `purchase`:
//   "ask"      a SandboxOverlay asks the player (the product, its price, Buy
//              and Cancel): Buy answers purchased, Cancel cancelled;
//   "approve"  purchased, without asking;
//   "decline"  declined (the payment is refused);
//   "fail"     failed (the store cannot be reached).
// A purchase asked for while another overlay is up (an ad, another purchase)
// fails. Every answer is queued and reaches the game at the start of a later
// frame, never inside the call, exactly once.
//
//   StoreSandbox store(settings, replies);
//   platform::Install({..., .purchases = &store, ...});
//   store.overlay()->buttons[0]->Click();   // tests press Buy
#pragma once

#include <string>

#include "engine/Ref.h"
#include "platform/PurchaseStore.h"

namespace sandbox {

class ReplyQueue;
class SandboxOverlay;
struct SandboxSettings;

class StoreSandbox final : public platform::PurchaseStore {
public:
    static constexpr const char* kBuy = "Buy";        // the overlay's buttons, by name
    static constexpr const char* kCancel = "Cancel";

    StoreSandbox(SandboxSettings& settings, ReplyQueue& replies);

    void Purchase(const platform::PurchaseRequest& request, Callback done) override;

    // The confirmation on screen, or null.
    SandboxOverlay* overlay() const { return overlay_.get(); }
    // Purchases answered so far (every answer, whatever it was).
    int answered() const { return answered_; }
    // A new runtime: no confirmation is on screen.
    void Reset() { overlay_.reset(); }

private:
    void Answer(Callback done, platform::PurchaseResult result);

    SandboxSettings& settings_;
    ReplyQueue& replies_;
    engine::Ref<SandboxOverlay> overlay_;
    int answered_ = 0;
};

}  // namespace sandbox
