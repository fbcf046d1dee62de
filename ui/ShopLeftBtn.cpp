/*
 * Shows, fills and hides the side button for the live timed offer. TryShowBuyItem tests
 * ShopPanel's cycle and hands over to ShowItems, which starts PassTime; PassTime polls the cycle
 * and ends in HideBtn. While isShowBtn is set, unforced calls change nothing.
 */
#include "ui/ShopLeftBtn.h"

#include <algorithm>

#include "common/AudioManager.h"
#include "common/GameFlags.h"
#include "common/Log.h"
#include "economy/CShopItemData.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/MainMenu.h"
#include "ui/ShopPanel.h"
#include "ui/ShopPurchase.h"

void ShopLeftBtn::Start() {
    if (mainAni) mainAni->SetEnabled(false);
    if (button) {
        button->interactable = isShowBtn;
        button->onClick.AddListener([this] { OnClick(); });
    }
    TryShowBuyItem(false);
}

std::string ShopLeftBtn::GetLeftTimeStr(int restSecond) { return ShopPanel::GetLeftTimeStr(restSecond); }

void ShopLeftBtn::TryShowBuyItem(bool bForce) {
    const int active = ShopPanel::GetActiveItemID();
    const int rest = ShopPanel::GetItemRestTime();
    Log::print("ShopPanel.GetActiveItemID()", active, rest);
    if (GameFlags::IsABPlanB() && active > 0 && rest > 0) ShowItems(bForce);
}

void ShopLeftBtn::ShowItems(bool bForce) {
    if (!bForce && isShowBtn) return;
    isShowBtn = true;
    if (button) button->interactable = true;
    if (mainAni) {
        mainAni->SetEnabled(true);
        mainAni->Rebind();
        mainAni->Play("leftShopBtn_Appear");
    }
    // An earlier countdown must stop first, or two would run side by side and both call HideBtn.
    StopSequence(passTimeTimer);
    passTimeTimer = StartSequence(PassTime());

    itemID = ShopPanel::GetActiveItemID();
    const std::vector<CShopItemData>& offers = CShopItemData::shopItemDataList;
    if (itemID < 1 || itemID > static_cast<int>(offers.size())) return;
    const CShopItemData& offer = offers[static_cast<size_t>(itemID - 1)];
    // Three kinds of reward give 3 - 2 = 1, the second part; one kind gives -1, raised to 0. An
    // empty list would put the upper bound at -1, below the lower one, which std::clamp does not
    // allow.
    if (!showParts.empty()) {
        const int shown = std::clamp(offer.GetRewardTypeAmount() - 2, 0, static_cast<int>(showParts.size()) - 1);
        for (size_t i = 0; i < showParts.size(); ++i)
            if (showParts[i]) showParts[i]->SetActive(static_cast<int>(i) == shown);
    }
    if (priceText) priceText->text = ShopPurchase::PriceNumber(offer.price);
    if (saleText) saleText->text = std::to_string(offer.sale) + "%";
}

engine::Sequence ShopLeftBtn::PassTime() {
    for (;;) {
        const int rest = ShopPanel::GetItemRestTime();
        if (restTimeText) restTimeText->text = GetLeftTimeStr(rest);
        co_await engine::Wait(kCountdownInterval);
        // The ID is read after the wait, so a purchase that sets it to 0 ends the loop within one
        // interval. A rest of 0 stays on screen for that interval first.
        if (rest <= 0 || ShopPanel::GetActiveItemID() <= 0) break;
    }
    passTimeTimer = {};
    HideBtn();
}

void ShopLeftBtn::HideBtn() {
    isShowBtn = false;
    if (button) button->interactable = false;
    if (mainAni) {
        mainAni->SetEnabled(true);
        mainAni->Rebind();
        mainAni->Play("leftShopBtn_Disappear");
    }
}

void ShopLeftBtn::OnClick() {
    AudioManager::NormalButtonClick();
    if (mainMenu) mainMenu->ShowShopItem(itemID);
}
