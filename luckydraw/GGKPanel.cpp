/*
 * Runs the scratch-card page as two views, of which a tap opens one and closing brings back the
 * other. UpdateList compares the deck in LuckyDrawCtrl with the copy in lastRewardList, and either
 * rebuilds the cards or just hides the used ones. OnClickCard passes a card's reward and icons to
 * a new ScratchCard, and OnCloseActionView returns to the list and updates it. Cards are known by
 * their index in the deck, not by their place in cardList.
 */
#include "luckydraw/GGKPanel.h"

#include <algorithm>
#include <string>

#include "ads/AdCtrl.h"
#include "common/GameStats.h"
#include "common/Log.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "luckydata/CThemeData.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "luckydraw/DailyPlays.h"
#include "luckydraw/LDSoundCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/ScratchCard.h"
#include "luckydraw/ThemeCard.h"

GGKPanel* GGKPanel::sInstance = nullptr;

namespace {
engine::ProcessReset resetGGKPanel([] { GGKPanel::sInstance = nullptr; });

void Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (go) go->SetActive(show);
}

LuckyDrawCtrl* Ctrl() { return LuckyDrawCtrl::sInstance.get(); }

void SetScale(engine::GameObject& go, float s) { go.transform().SetLocalScale({s, s, 1}); }
}  // namespace

void GGKPanel::Awake() {
    sInstance = this;
    if (closeBtn) closeBtn->onClick.AddListener([this] { OnCloseActionView(); });
    if (unlockBtn) unlockBtn->onClick.AddListener([this] { UnlockCard(); });
    if (thanksBtn) thanksBtn->onClick.AddListener([this] { ThanksCard(); });
}

// Enabling can happen many times but the fit is done once. If the page has no RectTransform,
// adapted stays false and the next enabling tries again.
void GGKPanel::OnEnable() {
    if (!adapted) AdaptView();
}

void GGKPanel::OnDestroy() {
    // A panel that has already replaced this one in sInstance keeps its place.
    if (sInstance == this) sInstance = nullptr;
}

void GGKPanel::AdaptView() {
    auto* page = GetComponent<engine::RectTransform>();
    if (!page) return;
    adapted = true;
    const engine::Vector2 size = page->size();
    const float w = size.x, h = size.y;
    if (cardScrollRect) {
        const float a = w < kListWidth ? w / kListWidth : 1;
        SetScale(cardScrollRect->gameObject(), a);
        // The height is divided by the scale because the scale is applied on top of it. On a page
        // 800 by 1600, a is 0.8 and the height is 1210 / 0.8 = 1512.5, which shows as 1210.
        if (auto* rect = cardScrollRect->GetComponent<engine::RectTransform>())
            rect->sizeDelta = {kListWidth, std::max(0.0f, h - kBarsHeight) / a};
    }
    if (actionViewPart) {
        float c = w < kListWidth ? w / kScratchWidth : 1;
        // The smaller factor wins so that the view fits both ways: 800 by 1600 gives 0.74 by width
        // and 0.81 by height, so 0.74 is used.
        if (h < kScratchHeight) c = std::min(c, h / kScratchHeight);
        SetScale(*actionViewPart, c);
    }
}

// The open scratch view is recognised by the hidden list, so code that switches the views must
// keep cardViewPart in step. activeSelf ignores the parents, so hiding the whole page doesn't
// count as a spin.
bool GGKPanel::IsSpin() const { return cardViewPart && !cardViewPart->activeSelf(); }

void GGKPanel::UpdateList() {
    const LuckyDrawCtrl* ctrl = Ctrl();
    // Without a controller the deck counts as empty, which clears a list built earlier.
    const std::vector<int> deck = ctrl ? ctrl->ggkRewardList : std::vector<int>{};
    if (deck != lastRewardList) {
        RefreshCardList();
        return;
    }
    int shown = 0;
    // For an unchanged deck the objects are kept and just shown or hidden. Cards that were already
    // used when the list was built have no object here.
    for (const auto& card : cardList) {
        if (!card) continue;
        const bool used = !ctrl || ctrl->IsUsedGGKCard(card->cardIndex);
        card->gameObject().SetActive(!used);
        shown += used ? 0 : 1;
    }
    UpdateNextCard(shown < kFewCards);
}

// Rebuilds the list from the deck and also returns the page to the list view. The old cards go
// first, then one card is made for each unused entry, and the first one made gets the highlight.
void GGKPanel::RefreshCardList() {
    Log::print("RefreshCardList");
    Show(cardViewPart, true);
    Show(actionViewPart, false);
    // The highlight lives on a card: keep it out of the cards about to go.
    if (effectTipsObj) {
        effectTipsObj->transform().SetParent(&transform(), false);
        effectTipsObj->SetActive(false);
    }
    for (const auto& card : cardList) {
        if (!card) continue;
        card->gameObject().SetActive(false);  // out of the grid at once; gone at the end of the frame
        engine::Destroy(&card->gameObject());
    }
    cardList.clear();
    lastRewardList.clear();
    const LuckyDrawCtrl* ctrl = Ctrl();
    std::string logLine;
    int made = 0;
    const size_t deckSize = ctrl ? ctrl->ggkRewardList.size() : 0;
    for (size_t k = 0; k < deckSize; ++k) {
        const int index = static_cast<int>(k);
        const int rewardID = ctrl->ggkRewardList[k];
        // Recorded before used cards are skipped, so that lastRewardList equals the whole deck.
        // Otherwise UpdateList would find a difference each time and rebuild.
        lastRewardList.push_back(rewardID);
        logLine += std::to_string(index) + ":" + std::to_string(rewardID) + "\n";
        if (ctrl->IsUsedGGKCard(index) || !cloneCard || !cardRoot) continue;
        engine::GameObject* go = engine::Instantiate(cloneCard, &cardRoot->transform());
        go->name = "GGKCard" + std::to_string(index + 1);
        go->SetActive(true);
        go->transform().SetLocalScale({1, 1, 1});
        if (auto* button = go->GetComponent<engine::Button>())
            button->onClick.AddListener([this, index] { OnClickCard(index); });
        auto* card = go->GetComponent<ThemeCard>();
        if (!card) card = go->AddComponent<ThemeCard>();
        card->UpdateInfo(index);
        cardList.push_back(card);
        // Has to come before UpdateTipsEffect, which turns the animator of the highlighted card
        // back on.
        if (auto* animator = go->GetComponent<engine::Animator>()) animator->SetEnabled(false);
        if (made == 0) UpdateTipsEffect(card);
        ++made;
    }
    Log::printc("ggk reward", logLine);
    if (cardScrollRect) cardScrollRect->SetVerticalNormalizedPosition(1);  // a new deck starts at the top
    UpdateNextCard(made < kFewCards);
}

void GGKPanel::UpdateTipsEffect(ThemeCard* card) {
    if (!card || !effectTipsObj) return;
    effectTipsObj->transform().SetParent(&card->transform(), false);
    effectTipsObj->transform().SetLocalPosition({0, 0, 0});
    effectTipsObj->transform().SetLocalScale({1, 1, 1});
    effectTipsObj->SetActive(true);
    if (auto* animator = card->GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

void GGKPanel::UpdateNextCard(bool bShow) {
    if (bShow) {
        Show(nextTimeCard, true);
        // Cards made since the last call were added behind the countdown card, so it is moved to
        // the end again.
        if (nextTimeCard) nextTimeCard->transform().SetAsLastSibling();
        StartNextTimer();
        return;
    }
    Show(nextTimeCard, false);
    if (nextTimeText) nextTimeText->text.clear();
    ClearNextTimer();
}

// Stops a running countdown first, so that only one writes nextTimeText.
void GGKPanel::StartNextTimer() {
    ClearNextTimer();
    nextTimeTimer = StartSequence(NextTimeCountdown());
}

void GGKPanel::ClearNextTimer() {
    StopSequence(nextTimeTimer);
    nextTimeTimer = {};
}

engine::Sequence GGKPanel::NextTimeCountdown() { return NextDayCountdown(nextTimeText, kCountdownSeconds); }

// The daily limit and the card's reward are checked before any view changes, so a refused tap
// leaves the list in place. At the limit the unlock panel opens instead, whichever card was
// tapped.
void GGKPanel::OnClickCard(int cardIndex) {
    LuckyDrawCtrl* ctrl = Ctrl();
    if (!ctrl) return;
    if (ctrl->GetGGKTodayUseCount() >= LuckyDrawCtrl::GGKCardsBeforeAd) {
        Show(unlockPanel, true);
        return;
    }
    if (cardIndex < 0 || static_cast<size_t>(cardIndex) >= ctrl->ggkRewardList.size()) return;
    const int rewardID = ctrl->ggkRewardList[static_cast<size_t>(cardIndex)];
    if (rewardID < 0) return;
    if (LDSoundCtrl* sound = LDSoundCtrl::sInstance) sound->PopGGKPanel();
    if (LuckyDrawMenu::sInstance) LuckyDrawMenu::sInstance->ShowBtns(false);
    Show(cardViewPart, false);
    Show(actionViewPart, true);
    if (actionShowCard) actionShowCard->UpdateInfo(cardIndex);
    // The theme wraps round when the deck is longer than the theme list: with 5 themes, card 7
    // takes entry 2.
    const int theme = ctrl->ggkThemeList.empty()
                          ? 0
                          : ctrl->ggkThemeList[static_cast<size_t>(cardIndex) % ctrl->ggkThemeList.size()];
    const std::vector<int> iconList = CThemeData::CreateIconList(rewardID, theme);
    // Closing the view leaves the scratch card in place, so the previous one is removed here,
    // before the next is made.
    if (scratchCard) engine::Destroy(&scratchCard->gameObject());
    scratchCard.reset();
    if (!cloneScratchCard || !scratchCardParent) return;
    engine::GameObject* go = engine::Instantiate(cloneScratchCard, &scratchCardParent->transform());
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalScale({1, 1, 1});
    go->SetActive(true);
    auto* card = go->GetComponent<ScratchCard>();
    if (!card) return;
    scratchCard = card;
    card->SetRewards(iconList, rewardID, cardIndex);
}

// While a scratch is under way this only hurries it with FastDoing and leaves the view open. The
// list comes back on a later call, once IsDoing is false.
void GGKPanel::OnCloseActionView() {
    if (scratchCard && scratchCard->IsDoing()) {
        scratchCard->FastDoing();
        return;
    }
    if (LuckyDrawMenu::sInstance) LuckyDrawMenu::sInstance->ShowBtns(true);
    Show(cardViewPart, true);
    Show(actionViewPart, false);
    UpdateList();
}

void GGKPanel::UnlockCard() {
    AdCtrl* ads = AdCtrl::instance();
    if (!ads) return;
    // The ad can outlast the panel, so the callback holds a Ref and tests it. The statistic is
    // sent either way.
    ads->ShowLuckyDrawAds([self = engine::Ref<GGKPanel>(this)] {
        GameStats::Upload103("ggk_video", "", "", "");
        if (self) self->UnlockFinish();
    });
}

// The use count stays as it is, so the next tap on a card opens the unlock panel again.
void GGKPanel::ThanksCard() { Show(unlockPanel, false); }

void GGKPanel::UnlockFinish() {
    // With the count reset, OnClickCard gets past its limit check again.
    if (LuckyDrawCtrl* ctrl = Ctrl()) ctrl->ResetGGKTodayUseCount();
    Show(unlockPanel, false);
}
