/*
 * Shows and hides the right-hand shop button in turns and moves to the next entry of buyItems at
 * each showing. Update compares the time since the last switch with showTime or intervalTime, and
 * both Show and Hide restart that time. The visible flag, the time and the last index are static,
 * so a new button object picks up in Start where an earlier one stopped.
 */
#include "ui/ShopRightBtn.h"

#include "ads/AdsControllerInGame.h"
#include "common/AudioManager.h"
#include "common/GameFlags.h"
#include "common/Log.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "ui/MainMenu.h"

bool ShopRightBtn::isShowBtn = false;
int64_t ShopRightBtn::lastTime = 0;
int ShopRightBtn::lastShowIndex = -1;

namespace {
engine::ProcessReset resetShopRightBtn([] {
    ShopRightBtn::isShowBtn = false;
    ShopRightBtn::lastTime = 0;
    ShopRightBtn::lastShowIndex = -1;
});
}  // namespace

int64_t ShopRightBtn::GetTimestamp() { return AdsControllerInGame::GetTimestamp() / 1000; }

void ShopRightBtn::Start() {
    if (mainAni) mainAni->SetEnabled(false);
    if (button) {
        button->interactable = false;
        button->onClick.AddListener([this] { OnClick(); });
    }
    const int64_t now = GetTimestamp();
    // Zero means no time was set yet. Dating it back by kFirstPauseDone counts that much of the
    // first pause as already over.
    if (lastTime == 0) lastTime = now - kFirstPauseDone;
    Log::print("isShowBtn", isShowBtn);
    if (!isShowBtn) return;
    // Still within its time, the same entry is shown again; Show stamps lastTime anew, so it gets
    // a full showing.
    if (now - lastTime < showTime + 1 && lastShowIndex >= 0) {
        showIndex = lastShowIndex;
        indexChosen = true;
        Show();
    } else if (now - lastTime >= showTime + 1) {
        Hide();
    }
}

void ShopRightBtn::Update() {
    if (!GameFlags::IsABPlanB()) return;
    const int64_t since = GetTimestamp() - lastTime;
    if (isShowBtn && since > showTime)
        Hide();
    else if (!isShowBtn && since > intervalTime)
        Show();
}

void ShopRightBtn::Show() {
    if (buyItems.empty()) return;
    // The first entry is drawn when it is first needed: a run on plan A, where
    // the button never shows, draws nothing from the game's generator.
    if (!indexChosen) {
        showIndex = engine::Random::Range(0, static_cast<int>(buyItems.size()));
        indexChosen = true;
    }
    // An index outside the list, such as one taken over from a longer list, falls back to 0 before
    // it is used below.
    if (showIndex < 0 || showIndex >= static_cast<int>(buyItems.size())) showIndex = 0;
    isShowBtn = true;
    lastTime = GetTimestamp();
    if (button) button->interactable = true;
    if (mainAni) {
        mainAni->SetEnabled(true);
        mainAni->Rebind();
        mainAni->Play("rightShopBtn_Appear");
    }
    for (size_t i = 0; i < showParts.size(); ++i)
        if (showParts[i]) showParts[i]->SetActive(static_cast<int>(i) == showIndex);
    itemID = buyItems[static_cast<size_t>(showIndex)];
    // Saved before the step to the next entry, so Start can resume the one on screen. With 3
    // entries, 2 is followed by 0.
    lastShowIndex = showIndex;
    showIndex = (showIndex + 1) % static_cast<int>(buyItems.size());
}

void ShopRightBtn::Hide() {
    isShowBtn = false;
    lastTime = GetTimestamp();
    if (button) button->interactable = false;
    if (mainAni) {
        mainAni->SetEnabled(true);
        mainAni->Rebind();
        mainAni->Play("rightShopBtn_Disappear");
    }
}

void ShopRightBtn::OnClick() {
    if (mainMenu && itemID > 0) mainMenu->ShowShopItem(itemID);
    AudioManager::NormalButtonClick();
}
