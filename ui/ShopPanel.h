// The shop's pop-up that shows one offer and sells it, and, in its static
// part, the timed-offer cycle: which offer is live, until when, and when the
// next one may start.
//
//   ShopPanel::TryShowItem();                    // a slot reward shows: a timed offer may go live
//   shopPanel->SetActive(true);
//   shopPanel->GetComponent<ShopPanel>()->ShowItem(ShopPanel::GetActiveItemID(), 1);
//
// An offer is a row of the shop-item table, by item ID from 1 (1 to 3 single
// items, 4 and up sale bundles). The pop-up's buy button goes through the
// purchase step (ShopPurchase); only a paid purchase reaches the success
// step OnBuySuccessNormal, which grants the offer. The HUD follows the
// economy's events. Times come from the trusted clock, as local ticks.
//
// The cycle's state lives in the settings store: "ipa_item_active_item_id"
// (the live offer, 0 none), "iap_item_deadline" and "iap_item_refresh_time"
// (ticks texts), "shop_item_state" and "shop_item_next_yes_state" (shop-state
// IDs). A stored value that cannot be read is reported once and replaced by
// its default.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace engine {
class Button;
class GameObject;
class GridLayout;
class Image;
class Text;
}  // namespace engine

class ShopPanel : public engine::Component {
public:
    static constexpr int SellTimeMin = 5;  // minutes a timed offer stays live
    static constexpr int CDTimeMin = 2;    // minutes of pause after an offer
    static constexpr const char* ITEM_BUY_TIME_STR = "iap_item_deadline";
    static constexpr const char* kActiveItemKey = "ipa_item_active_item_id";
    static constexpr const char* kRefreshTimeKey = "iap_item_refresh_time";
    static constexpr const char* kStateKey = "shop_item_state";
    static constexpr const char* kNextYesStateKey = "shop_item_next_yes_state";
    static constexpr const char* kUserHasPayGoods = "user_has_pay_goods";
    static constexpr double kCountdownInterval = 0.3;  // seconds between two countdown texts
    static constexpr int kRewardKinds = 4;  // 0 wall, 1 shake, 2 slot chances, 3 coins

    // The two layouts: [0] a single item, [1] a sale bundle.
    std::array<engine::Ref<engine::GameObject>, 2> itemPanelList;
    engine::Ref<engine::Button> buyBtn, closeBtn;
    engine::Ref<engine::Text> restTimeText1, priceText, oriPriceText, saleText;
    std::array<std::string, kRewardKinds> itemSprList;  // icons in reward order
    // The single layout's icon slots, each with its amount in a child text.
    std::array<engine::Ref<engine::Image>, kRewardKinds> singeItemImage;
    // The bundle layout's entries, each with its amount in a child text.
    std::array<engine::Ref<engine::GameObject>, kRewardKinds> saleItemList;
    engine::Ref<engine::GridLayout> gridObj;  // lays the bundle's entries out

    int itemID = 0;    // the offer shown
    int showType = 1;  // 1 opened as the timed offer, 2 as an untimed one

    // Local ticks; 0 until read from the store in this run.
    static int64_t refreshItemTime;  // the next timed offer may go live from here
    static int64_t deadLineTime;     // the live timed offer ends here
    static int activeItemID;         // chosen by the last activation

    // --- The timed-offer cycle ---
    static int GetActiveItemID();
    // Whole seconds to the live offer's end, never below 0.
    static int GetItemRestTime();
    // A new timed offer goes live when none is and the pause is over.
    static void TryShowItem();
    static void ActiveItem();
    static void SaveActiveItem();
    // The live offer was bought: none is live, a 2-minute pause, then the "yes" state.
    static void InvalidItem();
    // The live offer's end and the pause after it fall due now (a developer's
    // shortcut through the two stored times).
    static void EndTimers();
    // "mm:ss" below an hour, else "hh:mm:ss".
    static std::string GetLeftTimeStr(int restSecond);

    // --- Granting ---
    // The offer's contents, then (a bundle) the end of the live timed offer.
    // An ID outside the table grants nothing and logs an error line.
    static void AddItems(int buyID);
    // The contents only: coins, slot chances, wall and shake items (amounts
    // of 0 or less grant nothing); false, with the error line, for an ID
    // outside the table.
    static bool GrantItems(int buyID);
    // What a paid offer does: the grant, "push_shop_buy" (with tabId), the
    // payer's flag and "item_pay_buy". endsTimedOffer: AddItems, else
    // GrantItems. False when nothing was granted.
    static bool GrantOffer(int buyID, const std::string& tabId, bool endsTimedOffer);

    // --- The pop-up (the menu activates its object first) ---
    void Awake() override;
    void ShowItem(int itemID, int type);        // with the live offer's countdown above item 3
    void ShowNoTimeItem(int itemID, int type);  // without a countdown
    void UpdateItemUI();
    // The buy button: the purchase step for the offer shown.
    void OnBuy();
    // The success step: the grant (tabId showType), then the pop-up hides.
    void OnBuySuccessNormal(int buyID);
    void OnClose();

private:
    void Show(int id, int type, bool countdown);
    engine::Sequence RestTimeCountdown();
    engine::SequenceHandle restTimeItem;
};
