// The purchase step in front of every shop grant: the platform's store is
// asked to sell the offer, and only its "purchased" answer runs the grant,
// once. A cancel, a refusal or a failure grants nothing and tells the
// player in the message box. One purchase waits for its answer at a time;
// the grant runs even when the panel that asked has closed meanwhile.
//
//   ShopPurchase::Buy(itemID, [] { ShopPanel::GrantOffer(itemID, "5", false); });
#pragma once

#include <functional>
#include <string>

#include "platform/PurchaseStore.h"

struct CShopItemData;

class ShopPurchase {
public:
    static constexpr const char* kCancelledMessage = "Purchase cancelled.";
    static constexpr const char* kDeclinedMessage = "The payment was declined.";
    static constexpr const char* kFailedMessage = "The purchase failed. Please try again later.";

    // Asks the store for offer buyID; onPaid runs once if it is paid. False,
    // with nothing asked, when a purchase is already waiting or the offer is
    // not in the table.
    static bool Buy(int buyID, std::function<void()> onPaid);
    static bool IsWaiting();

    // What the store is told: "shop_item_4", "200 Nickels, 5 slot plays", "$0.99".
    static std::string ProductId(int buyID);
    static std::string Title(const CShopItemData& offer);
    static std::string PriceNumber(float price);  // the price's shortest text that reads back: "0.99"
    static std::string PriceText(float price);    // "$" and PriceNumber
    // The message for an answer other than purchased.
    static const char* Message(platform::PurchaseResult result);
};
