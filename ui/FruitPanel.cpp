/*
 * Shows which fruits are collected in a grid of cloned cells. RefreshGrid makes the cells, and
 * UpdateUI repaints them from CoinCtrl and fits the layout to the A/B plan. The exchange button
 * leads to the cash-out page.
 */
#include "ui/FruitPanel.h"

#include "common/AudioManager.h"
#include "common/GameFlags.h"
#include "common/Log.h"
#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/CompanySDKInterfacesWindfall.h"
#include "services/WindfallSDK.h"
#include "ui/GameObjContainer.h"

void FruitPanel::Awake() {
    if (closeBtn)
        closeBtn->onClick.AddListener([this] {
            OnClosePanel();
            AudioManager::CloseButtonClick();
        });
    if (exChangeBtn)
        exChangeBtn->onClick.AddListener([this] {
            OnOpenWindfall();
            AudioManager::CloseButtonClick();
        });
    RefreshGrid();
}

void FruitPanel::RefreshGrid() {
    // Awake and UpdateUI both call this, so a filled list means the grid exists. Without a
    // template it stays empty and a later call tries again.
    if (!fruitItemList.empty() || !cloneObj) return;
    for (int i = 0; i < MaxFruitAmount; ++i) {
        engine::GameObject* cell = engine::Instantiate(cloneObj, cloneParent ? &cloneParent->transform() : nullptr);
        cell->transform().SetLocalScale(engine::Vector3::one());
        cell->SetActive(true);
        fruitItemList.push_back(cell);
    }
}

void FruitPanel::UpdateUI() {
    RefreshGrid();
    const CoinCtrl* coins = CoinCtrl::sInstance;
    for (size_t i = 0; i < fruitItemList.size(); ++i) {
        auto* container = fruitItemList[i] ? fruitItemList[i]->GetComponent<GameObjContainer>() : nullptr;
        if (!container) continue;
        // Fruit IDs count from 1 while cells count from 0: cell 0 asks about fruit 1. With no
        // CoinCtrl, no fruit counts as collected.
        const bool collected = coins && coins->IsLockFruit(static_cast<int>(i) + 1);
        if (engine::GameObject* fruit = container->GetGameObj(0))
            if (auto* image = fruit->GetComponent<engine::Image>()) {
                // A cell beyond the end of fruitSprite keeps the template's picture but is still
                // tinted.
                if (i < fruitSprite.size()) image->sprite = fruitSprite[i];
                image->color = collected ? kCollected : kNotCollected;
            }
        if (engine::GameObject* mark = container->GetGameObj(1)) mark->SetActive(collected);
    }
    const bool planB = GameFlags::IsABPlanB();
    if (bottomObj) bottomObj->SetActive(!planB);
    if (auto* view = scrollRect ? scrollRect->GetComponent<engine::RectTransform>() : nullptr) {
        // Plan B hides the lower area, so the view's lower offset drops from 385 to 50 to use that
        // space.
        view->SetOffsetMin(planB ? kPlanBOffset : kPlanAOffset);
        Log::print("h - 333", view->offsetMin().x, view->offsetMin().y, view->offsetMax().x, view->offsetMax().y);
    }
}

void FruitPanel::OnOpenWindfall() {
    // Does nothing until the SDK is ready. The callback captures nothing from the panel, so it
    // does not depend on the panel still being there.
    if (CompanySDKInterfacesWindfall::IsSDKReady())
        WindfallSDK::Instance()->OpenCashOut([] { WindfallSDK::Instance()->UpdateUserInfo(nullptr); });
}

void FruitPanel::OnClosePanel() { gameObject().SetActive(false); }
