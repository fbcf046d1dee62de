/*
 * Answers purchase requests from the purchase setting, which is read at each request, so a change
 * applies to the next one. Purchase either picks the result itself or opens a confirmation whose
 * onButton picks it later; both ways end in Answer, which posts the callback to the reply queue.
 * The queued work and the overlay's handler hold this, so the store must outlive both.
 */
#include "sandbox/StoreSandbox.h"

#include <memory>

#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "sandbox/ReplyQueue.h"
#include "sandbox/SandboxOverlay.h"
#include "sandbox/SandboxSettings.h"

namespace sandbox {

using platform::PurchaseResult;

StoreSandbox::StoreSandbox(SandboxSettings& settings, ReplyQueue& replies) : settings_(settings), replies_(replies) {}

void StoreSandbox::Answer(Callback done, PurchaseResult result) {
    replies_.Post(0, [this, done = std::move(done), result] {
        // Counted before the callback runs, so answered() already includes this purchase when it
        // is read from inside the callback. An empty callback is counted too.
        ++answered_;
        engine::Debug::Log(std::string("sandbox store: ") + platform::PurchaseResultName(result));
        if (done) done(result);
    });
}

void StoreSandbox::Purchase(const platform::PurchaseRequest& request, Callback done) {
    engine::Debug::Log("sandbox store: " + request.productId + " for " + request.price);
    const std::string& mode = settings_.purchase;
    if (mode == "approve") return Answer(std::move(done), PurchaseResult::Purchased);
    if (mode == "decline") return Answer(std::move(done), PurchaseResult::Declined);
    if (mode == "fail") return Answer(std::move(done), PurchaseResult::Failed);
    // "ask": the player confirms on an overlay; only one at a time.
    if (overlay_ || !engine::Runtime::HasCurrent()) return Answer(std::move(done), PurchaseResult::Failed);
    SandboxOverlay* ask = SandboxOverlay::Show({.name = "SandboxStore",
                                                .title = "Sandbox store",
                                                .body = request.title + "\n" + request.price,
                                                .closeButton = false,
                                                .buttons = {kBuy, kCancel}});
    overlay_ = ask;
    // The callback is shared by the two outcomes; the overlay calls onButton once.
    auto pending = std::make_shared<Callback>(std::move(done));
    ask->onButton = [this, pending](const std::string& name) {
        // Cleared before the answer is queued, so a purchase made from the callback can open a new
        // confirmation.
        overlay_.reset();
        Answer(std::move(*pending), name == kBuy ? PurchaseResult::Purchased : PurchaseResult::Cancelled);
    };
}

}  // namespace sandbox
