// The store that sells the shop's offers for real money: the game asks it to
// sell one product and learns, once, whether the player paid.
//
//   platform::Purchases().Purchase({.productId = "shop_item_4", .title = "200 Nickels, 5 slot plays",
//                                   .price = "$0.99"},
//                                  [](platform::PurchaseResult result) {
//                                      if (result == platform::PurchaseResult::Purchased) Grant();
//                                  });
//
// `done` runs exactly once, on the main thread: normally in a later frame
// (the store asks the player), at once when the store cannot sell anything.
// Only Purchased means the player paid. On the desktop the sandbox's store
// answers; NullPurchaseStore declines every purchase.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class PurchaseResult {
    Purchased,  // paid: grant the product
    Cancelled,  // the player said no
    Declined,   // the store refused the payment
    Failed,     // the store could not be reached or could not sell it
};

// "purchased", "cancelled", "declined", "failed" (for logs).
const char* PurchaseResultName(PurchaseResult result);

struct PurchaseRequest {
    std::string productId;  // the store's name of the product
    std::string title;      // what the player buys, for the store's confirmation
    std::string price;      // as the game shows it, "$0.99"
};

class PurchaseStore {
public:
    using Callback = std::function<void(PurchaseResult)>;
    virtual ~PurchaseStore() = default;
    virtual void Purchase(const PurchaseRequest& request, Callback done) = 0;
};

// A platform without a store: every purchase is declined at once.
class NullPurchaseStore final : public PurchaseStore {
public:
    void Purchase(const PurchaseRequest&, Callback done) override {
        if (done) done(PurchaseResult::Declined);
    }
};

}  // namespace platform
