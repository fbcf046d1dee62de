/*
 * Sells one offer at a time through the platform's store and builds the texts the store is given.
 * Buy checks the ID, takes a new purchase number and sends the request; the answer comes back to
 * its lambda, which compares that number with waitingPurchase. A match frees the slot, then runs
 * onPaid or shows a message.
 */
#include "ui/ShopPurchase.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/Log.h"
#include "economy/CShopItemData.h"
#include "engine/Debug.h"
#include "engine/ProcessReset.h"
#include "platform/Platform.h"
#include "ui/MessageBox.h"

namespace {

// The purchase waiting for its answer, by its number; 0 when none waits.
// Numbers only grow, also across runtimes, so that an answer meant for a
// purchase of an earlier run is never taken for a later one.
uint64_t lastPurchase = 0;
uint64_t waitingPurchase = 0;
// lastPurchase is left out on purpose: if purchase 3 is open at the reset, the next one is 4, and
// a late answer for 3 does not match it.
engine::ProcessReset resetWaiting([] { waitingPurchase = 0; });

void AddPart(std::string& title, int amount, const char* what) {
    if (amount <= 0) return;
    if (!title.empty()) title += ", ";
    title += std::to_string(amount) + " " + what;
}

}  // namespace

std::string ShopPurchase::ProductId(int buyID) { return "shop_item_" + std::to_string(buyID); }

std::string ShopPurchase::Title(const CShopItemData& offer) {
    std::string title;
    AddPart(title, offer.coinAmount, "Nickels");
    AddPart(title, offer.lhjAmount, "slot plays");
    AddPart(title, offer.wallAmount, "walls");
    AddPart(title, offer.shakeAmount, "shakes");
    // An offer with no amount above 0 still needs a title, such as "Offer 7".
    return title.empty() ? "Offer " + std::to_string(offer.ID) : title;
}

std::string ShopPurchase::PriceNumber(float price) {
    char text[32];
    // to_chars writes no terminating zero, so the string is cut at the returned end. The shortest
    // form has no padding: 5.0 gives "5" and 0.5 gives "0.5".
    const auto end = std::to_chars(text, text + sizeof text, price).ptr;
    return std::string(text, end);
}

std::string ShopPurchase::PriceText(float price) {
    std::string text = "$";
    text += PriceNumber(price);  // appended: GCC 12 misreads "$" + a temporary in Release
    return text;
}

const char* ShopPurchase::Message(platform::PurchaseResult result) {
    switch (result) {
        case platform::PurchaseResult::Cancelled: return kCancelledMessage;
        case platform::PurchaseResult::Declined: return kDeclinedMessage;
        default: return kFailedMessage;
    }
}

bool ShopPurchase::IsWaiting() { return waitingPurchase != 0; }

bool ShopPurchase::Buy(int buyID, std::function<void()> onPaid) {
    const std::vector<CShopItemData>& offers = CShopItemData::shopItemDataList;
    if (buyID < 1 || buyID > static_cast<int>(offers.size())) {
        engine::Debug::LogError("ShopPurchase: no shop item " + std::to_string(buyID));
        return false;
    }
    if (IsWaiting()) {
        Log::print("ShopPurchase: a purchase is waiting for the store", buyID);
        return false;
    }
    const CShopItemData& offer = offers[static_cast<size_t>(buyID - 1)];
    // The number is in place before the store is asked, so an answer that arrives before Purchase
    // returns still matches.
    const uint64_t purchase = waitingPurchase = ++lastPurchase;
    Log::print("ShopPurchase: asking the store", buyID);
    platform::Purchases().Purchase(
        {.productId = ProductId(buyID), .title = Title(offer), .price = PriceText(offer.price)},
        [purchase, buyID, onPaid = std::move(onPaid)](platform::PurchaseResult result) {
            // One answer per purchase: a repeated or stale answer is ignored.
            if (purchase != waitingPurchase) {
                engine::Debug::LogWarning("ShopPurchase: an answer for no waiting purchase ignored");
                return;
            }
            // Cleared before onPaid or the message runs, so either may lead to a new purchase
            // without being refused as waiting.
            waitingPurchase = 0;
            engine::Debug::Log("ShopPurchase: shop item " + std::to_string(buyID) + " " +
                               platform::PurchaseResultName(result));
            if (result == platform::PurchaseResult::Purchased) {
                if (onPaid) onPaid();
                return;
            }
            MessageBox::ShowMessage(Message(result));
        });
    // True means that the store was asked, not that the offer was paid.
    return true;
}
