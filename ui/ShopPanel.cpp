/*
 * Runs the timed-offer cycle, grants table rows and drives the pop-up that sells them. TryShowItem
 * starts an offer through ActiveItem, which stores its ID, its two times and the follow-up states;
 * a bought bundle reaches InvalidItem through AddItems and ends it early. The static times cache
 * the store, so code that changes one must write both. In the pop-up, Show fills the layout and
 * may start the countdown, and OnBuy hands the offer to ShopPurchase, whose paid answer leads to
 * GrantOffer.
 */
#include "ui/ShopPanel.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "board/BoardEvents.h"
#include "board/CoinManager.h"
#include "common/AudioManager.h"
#include "common/GameStats.h"
#include "common/Log.h"
#include "economy/CShopItemData.h"
#include "economy/CShopItemState.h"
#include "economy/CoinCtrl.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "platform/Platform.h"
#include "platform/StoredValues.h"
#include "ui/ShopPurchase.h"

int64_t ShopPanel::refreshItemTime = 0;
int64_t ShopPanel::deadLineTime = 0;
int ShopPanel::activeItemID = 0;

namespace {

engine::ProcessReset resetShopPanel([] {
    // A time of 0 makes the next reader fetch it from the store again.
    ShopPanel::refreshItemTime = 0;
    ShopPanel::deadLineTime = 0;
    ShopPanel::activeItemID = 0;
});

constexpr int64_t kMinute = platform::kTicksPerMinute;

platform::SettingsStore& Store() { return platform::Settings(); }
int64_t Now() { return platform::Trusted().NowTicks(); }

// An int of the cycle; a value of another type is reported (once: it is
// replaced by the default) and read as the default.
int ReadCycleInt(const char* key, int defaultValue) {
    platform::SettingsStore& store = Store();
    const int value = platform::ReadInt(store, key, defaultValue);
    // The second read uses a default that differs from the first result, which exposes an
    // unreadable value. With default 1 and a text stored, value is 1 but this read gives 2, so 1
    // is written back; a stored 7 gives 7 both times and stays.
    if (store.HasKey(key) && store.GetInt(key, value + 1) != value) store.SetInt(key, defaultValue);
    return value;
}

// A time of the cycle, as ReadCycleInt; "0" (year 1) by default.
int64_t ReadCycleTicks(const char* key) {
    platform::SettingsStore& store = Store();
    const int64_t ticks = platform::ReadTicks(store, key, 0);
    // A value that is not a string comes back as "?", which does not parse either, so both kinds
    // of bad value are replaced by 0.
    if (store.HasKey(key) && !platform::ParseTicks(store.GetString(key, "?"))) platform::WriteTicks(store, key, 0);
    return ticks;
}

const CShopItemData* Offer(int buyID) {
    const std::vector<CShopItemData>& offers = CShopItemData::shopItemDataList;
    // IDs count from 1 and the list from 0: ID 4 is offers[3]. Callers must handle the null for an
    // ID outside the table.
    if (buyID < 1 || buyID > static_cast<int>(offers.size())) return nullptr;
    return &offers[static_cast<size_t>(buyID - 1)];
}

// An icon slot or entry: shown with its amount in its (first) text when above 0.
void ShowAmount(engine::GameObject* slot, int amount) {
    if (!slot) return;
    slot->SetActive(amount > 0);
    if (amount <= 0) return;
    if (auto* text = slot->GetComponentInChildren<engine::Text>(true)) text->text = std::to_string(amount);
}

}  // namespace

// ---------------------------------------------------------------- the cycle

int ShopPanel::GetActiveItemID() { return ReadCycleInt(kActiveItemKey, 0); }

int ShopPanel::GetItemRestTime() {
    if (deadLineTime == 0) deadLineTime = ReadCycleTicks(ITEM_BUY_TIME_STR);
    // The division drops part seconds, so an offer with 0.9 seconds left already counts as over.
    // The clamp turns a past deadline into 0 and keeps the cast to int in range.
    const int64_t rest = (deadLineTime - Now()) / platform::kTicksPerSecond;
    return static_cast<int>(std::clamp<int64_t>(rest, 0, INT32_MAX));
}

void ShopPanel::TryShowItem() {
    // Both tests are needed: an expired offer keeps its ID in the store, and a bought one keeps
    // its deadline.
    if (GetActiveItemID() > 0 && GetItemRestTime() > 0) return;
    if (refreshItemTime == 0) refreshItemTime = ReadCycleTicks(kRefreshTimeKey);
    // With no stored time this is Now() - 0, so the first offer may start at once.
    if (Now() - refreshItemTime >= 0) ActiveItem();
}

void ShopPanel::ActiveItem() {
    const CShopItemState* state = CShopItemState::GetStateObj(ReadCycleInt(kStateKey, 1));
    if (!state) {
        engine::Debug::LogError("ShopPanel: no shop states loaded; no timed offer");
        return;
    }
    // Set before SaveActiveItem, which writes this field to the store.
    activeItemID = state->GetRandomShopItem();
    SaveActiveItem();
    platform::SettingsStore& store = Store();
    // The offer is taken as unbought from the start: the "no" state is stored as the next one, so
    // expiry needs no further step. The "yes" state is kept aside, and InvalidItem puts it in
    // place after a purchase.
    store.SetInt(kNextYesStateKey, state->yesStateID);
    store.SetInt(kStateKey, state->noStateID);
    const int64_t now = Now();
    // With 5 minutes of sale and 2 of pause, an offer started at 12:00 ends at 12:05 and the next
    // may start at 12:07. If it is bought at 12:03, InvalidItem moves that to 12:05.
    deadLineTime = now + SellTimeMin * kMinute;
    refreshItemTime = now + (SellTimeMin + CDTimeMin) * kMinute;
    Log::print("shop item deadline", platform::ShortTime(deadLineTime));
    platform::WriteTicks(store, ITEM_BUY_TIME_STR, deadLineTime);
    platform::WriteTicks(store, kRefreshTimeKey, refreshItemTime);
}

void ShopPanel::SaveActiveItem() { Store().SetInt(kActiveItemKey, activeItemID); }

void ShopPanel::InvalidItem() {
    platform::SettingsStore& store = Store();
    // The zero ID alone ends the offer. The deadline is left as it was, so GetItemRestTime can
    // still be above 0 afterwards, and a caller asking for a live offer must test the ID too.
    store.SetInt(kActiveItemKey, 0);
    refreshItemTime = Now() + CDTimeMin * kMinute;
    platform::WriteTicks(store, kRefreshTimeKey, refreshItemTime);
    store.SetInt(kStateKey, ReadCycleInt(kNextYesStateKey, 1));
}

void ShopPanel::EndTimers() {
    // The active ID stays stored, but with a rest of 0 it no longer counts as live, so TryShowItem
    // can go on to a new offer.
    deadLineTime = refreshItemTime = Now();
    platform::WriteTicks(Store(), ITEM_BUY_TIME_STR, deadLineTime);
    platform::WriteTicks(Store(), kRefreshTimeKey, refreshItemTime);
}

std::string ShopPanel::GetLeftTimeStr(int restSecond) {
    // 299 gives "04:59", 3725 gives "01:02:05", and a negative rest gives "00:00".
    const int s = std::max(0, restSecond);
    char text[32];
    if (s < 3600)
        std::snprintf(text, sizeof text, "%02d:%02d", s % 3600 / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s % 3600 / 60, s % 60);
    return text;
}

// ---------------------------------------------------------------- granting

bool ShopPanel::GrantItems(int buyID) {
    const CShopItemData* offer = Offer(buyID);
    if (!offer) {
        engine::Debug::LogError("ShopPanel.AddItems: no shop item " + std::to_string(buyID));
        return false;
    }
    CoinCtrl* coins = CoinCtrl::sInstance;
    if (!coins) return false;
    // A negative amount in the table would take away: only what is above 0 is granted.
    const int coin = std::max(0, offer->coinAmount), lhj = std::max(0, offer->lhjAmount);
    const int wall = std::max(0, offer->wallAmount), shake = std::max(0, offer->shakeAmount);
    if (coin > 0) GameStats::Upload103("push_coins_get", "3", "", "");
    if (coin > 0) coins->AddCoin(coin);
    if (lhj > 0) coins->AddLHJPlayChance(lhj);
    // The item numbers here are 1 for walls and 2 for shakes, not the reward order of the pop-up,
    // where they are 0 and 1.
    if (wall > 0) coins->AddItemCanUseAmount(1, wall);
    if (shake > 0) coins->AddItemCanUseAmount(2, shake);
    // The new chances are played at once when the board is free.
    if (lhj > 0 && CoinManager::sInstance) BoardEvents::SlotMayStart.Invoke();
    Log::print("AddItems", buyID, "coins", coin, "slot", lhj, "wall", wall, "shake", shake);
    return true;
}

void ShopPanel::AddItems(int buyID) {
    // Single items, IDs 1 to 3, leave the cycle alone. A granted ID from 4 up ends the live offer,
    // without a check that it is the same one.
    if (GrantItems(buyID) && buyID > 3) InvalidItem();
}

bool ShopPanel::GrantOffer(int buyID, const std::string& tabId, bool endsTimedOffer) {
    // AddItems returns no result, so an unknown ID has to be caught here, before the payer's flag
    // and the statistics are written.
    if (!Offer(buyID)) {
        engine::Debug::LogError("ShopPanel.AddItems: no shop item " + std::to_string(buyID));
        return false;
    }
    if (endsTimedOffer)
        AddItems(buyID);
    else if (!GrantItems(buyID))
        return false;
    GameStats::Upload103("push_shop_buy", std::to_string(buyID), "", tabId);
    Store().SetInt(kUserHasPayGoods, 1);
    GameStats::Upload103("item_pay_buy", std::to_string(buyID), "", "");
    return true;
}

// ---------------------------------------------------------------- the pop-up

void ShopPanel::Awake() {
    if (buyBtn)
        buyBtn->onClick.AddListener([this] {
            OnBuy();
            AudioManager::NormalButtonClick();
        });
    if (closeBtn)
        closeBtn->onClick.AddListener([this] {
            OnClose();
            AudioManager::NormalButtonClick();
        });
}

void ShopPanel::ShowItem(int id, int type) { Show(id, type, true); }

void ShopPanel::ShowNoTimeItem(int id, int type) { Show(id, type, false); }

void ShopPanel::Show(int id, int type, bool countdown) {
    // An ID of 0, which GetActiveItemID gives when no offer is live, shows item 1.
    itemID = std::max(1, id);
    showType = type;
    GameStats::Upload103("push_shop_click", std::to_string(itemID), "", std::to_string(showType));
    // Both layouts go off first because UpdateItemUI only turns one on; for an unknown ID both
    // stay hidden.
    for (const auto& layout : itemPanelList)
        if (layout) layout->SetActive(false);
    UpdateItemUI();
    if (restTimeText1) restTimeText1->text = "";
    // A countdown of an earlier showing ends with it.
    StopSequence(restTimeItem);
    restTimeItem = {};
    if (countdown && itemID > 3) restTimeItem = StartSequence(RestTimeCountdown());
}

void ShopPanel::UpdateItemUI() {
    const CShopItemData* offer = Offer(itemID);
    if (!offer) {
        engine::Debug::LogError("ShopPanel: no shop item " + std::to_string(itemID) + " to show");
        return;
    }
    if (itemID < 4) {
        if (itemPanelList[0]) itemPanelList[0]->SetActive(true);
        for (int i = 0; i < kRewardKinds; ++i) {
            const engine::Ref<engine::Image>& slot = singeItemImage[static_cast<size_t>(i)];
            if (!slot) continue;
            // The same index picks the amount, the slot and the icon, so the arrays must all keep
            // the reward order.
            ShowAmount(&slot->gameObject(), offer->GetRewardAmount(i));
            slot->sprite = itemSprList[static_cast<size_t>(i)];
        }
    } else {
        if (itemPanelList[1]) itemPanelList[1]->SetActive(true);
        const int kinds = offer->GetRewardTypeAmount();
        // Four kinds of reward are packed without spacing at 0.8 scale; up to three keep a spacing
        // of 50 and full size.
        if (gridObj) gridObj->spacing = kinds > 3 ? engine::Vector2{0, 0} : engine::Vector2{50, 0};
        const float scale = kinds > 3 ? 0.8f : 1.0f;
        for (int i = 0; i < kRewardKinds; ++i) {
            engine::GameObject* entry = saleItemList[static_cast<size_t>(i)].get();
            if (!entry) continue;
            ShowAmount(entry, offer->GetRewardAmount(i));
            entry->transform().SetLocalScale({scale, scale, 1});
        }
        if (oriPriceText) oriPriceText->text = "Only " + ShopPurchase::PriceText(offer->oriPrice);
        if (saleText) saleText->text = std::to_string(offer->sale) + "%";
    }
    if (priceText) priceText->text = ShopPurchase::PriceText(offer->price);
}

engine::Sequence ShopPanel::RestTimeCountdown() {
    for (;;) {
        const int rest = GetItemRestTime();
        if (restTimeText1) restTimeText1->text = "offer end in " + GetLeftTimeStr(rest);
        co_await engine::Wait(kCountdownInterval);
        // Tested after the wait, so "00:00" stays readable for one interval before the pop-up
        // hides.
        if (rest <= 0) break;
    }
    restTimeItem = {};
    gameObject().SetActive(false);
}

void ShopPanel::OnBuy() {
    // Copied because the pop-up may show another offer by the time the store answers; the grant
    // and its statistics must keep the offer that was paid for.
    const int buyID = itemID, type = showType;
    ShopPurchase::Buy(buyID, [self = engine::Ref<ShopPanel>(this), buyID, type] {
        // Paid: the pop-up that still shows this offer grants and hides; if it
        // has closed or moved on, the grant happens all the same.
        if (self && self->gameObject().activeSelf() && self->itemID == buyID && self->showType == type)
            self->OnBuySuccessNormal(buyID);
        else
            GrantOffer(buyID, std::to_string(type), true);
    });
}

void ShopPanel::OnBuySuccessNormal(int buyID) {
    // When the grant reports false, the pop-up stays open.
    if (!GrantOffer(buyID, std::to_string(showType), true)) return;
    gameObject().SetActive(false);
}

void ShopPanel::OnClose() { gameObject().SetActive(false); }
