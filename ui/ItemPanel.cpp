/*
 * Runs the panel for one item, chosen by itemID: the wall, or otherwise the big coin with a shake.
 * UpdateUI reads the item's state from CoinCtrl and shows the one fitting button. The free, use
 * and video paths all end in OnUseItem, which applies the item and closes the panel. While the
 * item cools down, a Countdown sequence runs, with its handle in nextTimer. Set itemID before
 * calling UpdateUI.
 */
#include "ui/ItemPanel.h"

#include "ads/AdCtrl.h"
#include "ads/AdsHelper.h"
#include "ads/AdsManager.h"
#include "board/Bumpers.h"
#include "board/CoinManager.h"
#include "board/CoinSpawner.h"
#include "board/EffectsManager.h"
#include "common/AudioManager.h"
#include "common/GameFlags.h"
#include "common/GameStats.h"
#include "economy/CoinCtrl.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/MainMenu.h"

namespace {

// Takes the handler as a member pointer so that all buttons share one listener shape: the action
// first, then the sound.
void Wire(const engine::Ref<engine::Button>& button, ItemPanel* panel, void (ItemPanel::*handler)(), void (*sound)()) {
    if (!button) return;
    button->onClick.AddListener([panel, handler, sound] {
        (panel->*handler)();
        sound();
    });
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void ItemPanel::Awake() {
    Wire(closeBtn, this, &ItemPanel::OnClosePanel, AudioManager::CloseButtonClick);
    Wire(freeBtn, this, &ItemPanel::OnFreeUse, AudioManager::NormalButtonClick);
    Wire(adBtn, this, &ItemPanel::OnWatchAd, AudioManager::NormalButtonClick);
    Wire(useBtn, this, &ItemPanel::OnFreeUse, AudioManager::NormalButtonClick);
}

const char* ItemPanel::BuyEvent() const { return itemID == kWall ? "push_wall_buy" : "push_shake_buy"; }
const char* ItemPanel::GetEvent() const { return itemID == kWall ? "push_wall_get" : "push_shake_get"; }

void ItemPanel::UpdateUI() {
    // Ends any earlier countdown first, so that repeated calls never leave two writing the same
    // text.
    StopCountdown();
    for (const auto& button : {freeBtn, adBtn, greyBtn, useBtn, greyUseBtn}) SetShown(button, false);
    if (useAmountObj) useAmountObj->SetActive(false);
    CoinCtrl* coins = CoinCtrl::sInstance;
    if (!coins) return;
    const int amount = coins->GetItemCanUseAmount(itemID);
    if (useAmountObj)
        if (auto* text = useAmountObj->GetComponentInChildren<engine::Text>(true)) text->text = std::to_string(amount);
    // Cooldown comes before the free use and the amount. With 2 items left it shows greyUseBtn and
    // the amount; with 0 it shows greyBtn.
    if (coins->IsInItemCD(itemID)) {
        SetShown(amount <= 0 ? greyBtn : greyUseBtn, true);
        if (amount > 0 && useAmountObj) useAmountObj->SetActive(true);
        nextTimer = StartSequence(Countdown());
        return;
    }
    if (coins->IsItemCanFreeUse(itemID)) {
        SetShown(freeBtn, true);
    } else if (amount <= 0) {
        SetShown(adBtn, true);
    } else {
        if (useAmountObj) useAmountObj->SetActive(true);
        SetShown(useBtn, true);
    }
}

void ItemPanel::StopCountdown() {
    StopSequence(nextTimer);
    nextTimer = {};
    if (leftTimeText) leftTimeText->text = "";
}

engine::Sequence ItemPanel::Countdown() {
    for (;;) {
        const int s = CoinCtrl::sInstance ? CoinCtrl::sInstance->GetItemCDOverTime(itemID) : 0;
        if (leftTimeText) leftTimeText->text = "End in:" + std::to_string(s) + "s";
        // Checked after the text is written, so the player sees "End in:0s" before the refresh.
        if (s <= 0) break;
        co_await engine::Wait(kCountdownInterval);
    }
    co_await engine::Wait(kRefreshAfterEnd);
    // Clears the handle first, because UpdateUI calls StopCountdown, which would otherwise stop
    // the very sequence running this code.
    nextTimer = {};
    UpdateUI();
}

// Serves both freeBtn and useBtn, so the two send the same event.
void ItemPanel::OnFreeUse() {
    GameStats::Upload103(BuyEvent(), "1", "", "");
    OnUseItem();
}

void ItemPanel::OnWatchAd() {
    const bool videoReady =
        CommonCode::AdsManager::instance()->isRewardedVideoValid(AdsHelper::AD_REWARDVIDEO_ID());
    // On plan B a missing video leads to a shop offer, and no buy event is sent. On the other plan
    // the request goes on to AdCtrl even when no video is ready.
    if (!videoReady && GameFlags::IsABPlanB()) {
        if (mainMenu) mainMenu->ShowRamdomShopItem(3);
        return;
    }
    GameStats::Upload103(BuyEvent(), "2", "", "");
    AdCtrl* ads = AdCtrl::instance();
    if (!ads) {
        engine::Debug::LogWarning("ItemPanel: no ad controller; no video");
        return;
    }
    ads->ShowContinueAds([self = engine::Ref<ItemPanel>(this)] {
        if (self) self->OnWatchAdSuccess();
    });
}

void ItemPanel::OnWatchAdSuccess() {
    GameStats::Upload103(GetEvent(), "", "", "");
    OnUseItem();
}

// Does not check the amount or cooldown itself; it relies on UpdateUI having shown only a button
// that fits.
void ItemPanel::OnUseItem() {
    if (CoinCtrl* coins = CoinCtrl::sInstance) coins->UseItem(itemID);
    if (CoinManager* board = CoinManager::sInstance) {
        if (itemID == kWall) {
            if (board->bumperWall) board->bumperWall->OpenWall();
        } else {
            if (board->coinSpawner) board->coinSpawner->PopBigCoin();
            if (board->effectsManager) board->effectsManager->triggerEarthShakeEffect();
        }
    }
    // The menu checks its item buttons last, once the item has been used.
    OnClosePanel();
    if (mainMenu) mainMenu->CheckItemBtn();
}

void ItemPanel::OnClosePanel() {
    // Stops the sequence as well as hiding the panel, so that it cannot call UpdateUI on a closed
    // panel.
    StopCountdown();
    gameObject().SetActive(false);
}
