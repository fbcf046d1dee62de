/*
 * Plays a slot-machine round whose outcome is settled before the reels move. ResetGame fetches the
 * pending prize and its symbols and hands them to the reels; Spin checks that a play is allowed
 * and goes through an ad when one is due, and DoSpin spends the play and starts the reels.
 * CheckResult then runs ShowResult, which lights the highlights, pays and calls ResetGame for the
 * next round. canSpin is false from DoSpin until the highlights are over, and adState carries a
 * play across an ad that ends while the page is hidden.
 */
#include "luckydraw/SlotMachine.h"

#include <cstdio>

#include "ads/AdCtrl.h"
#include "common/GameStats.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "luckydata/CLHJItem.h"
#include "luckydata/JsonDataMgr.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "luckydraw/Column.h"
#include "luckydraw/DailyPlays.h"
#include "luckydraw/Description.h"
#include "luckydraw/LDSoundCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/LuckyDrawStats.h"
#include "ui/MoneyPanel.h"

SlotMachine* SlotMachine::instance = nullptr;

namespace {
engine::ProcessReset resetSlotMachine([] { SlotMachine::instance = nullptr; });

void Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (go) go->SetActive(show);
}

LDSoundCtrl* Sound() { return LDSoundCtrl::sInstance; }

// "$0.2" for cash, "10,000" for coins.
std::string AmountText(int type, float value) {
    if (type != 1) return MoneyPanel::FormatN0(static_cast<int64_t>(value));
    char text[32];
    std::snprintf(text, sizeof text, "$%.7g", static_cast<double>(value));
    return text;
}
}  // namespace

void SlotMachine::Start() {
    instance = this;
    if (machineAni) machineAni->SetEnabled(false);
    if (startGameBtn) startGameBtn->onClick.AddListener([this] { Spin(); });
    if (helpBtn) helpBtn->onClick.AddListener([this] { ShowHelpInfo(); });
    if (closeHelpBtn) closeHelpBtn->onClick.AddListener([this] { CloseHelpInfo(); });
    // Runs after the wiring, as it can start a spin at once when a play spent earlier is still
    // unpaid.
    ResetGame();
}

void SlotMachine::OnDestroy() {
    // A newer machine may have taken the pointer over, and it must keep it.
    if (instance == this) instance = nullptr;
}

int SlotMachine::PlaysLeft() const { return LuckyDrawCtrl::sInstance ? LuckyDrawCtrl::sInstance->GetLHJGameCount() : 0; }

void SlotMachine::ResetGame() {
    if (machineAni) machineAni->SetEnabled(false);
    const int rest = PlaysLeft();
    // Has to run before ShowDailyPlays, which is told whether rewardID holds a prize.
    ResetReward();
    ShowDailyPlays({startGameBtn, GreyBtn, useCountText, nextTimeText, watchAdText, freeText, unavailableText}, rest,
                   LuckyDrawCtrl::LHJ_DEFAULT_COUNT, LuckyDrawCtrl::IsLHJWatchAd(rest), rewardID >= 0);
    if (rest <= 0)
        StartNextTimer();
    else
        ClearNextTimer();
    // adState 1 is a play owed after an ad and not yet counted, so it is spent now. DoSpin puts
    // adState back to -1, which keeps the next reset from spinning again.
    if (adState == 1)
        DoSpin();
    else if (canSpin && rewardID >= 0 && LuckyDrawCtrl::sInstance && LuckyDrawCtrl::sInstance->IsLHJPlayPending())
        DoSpin(false);  // spent by a run that ended before it paid
}

void SlotMachine::ResetReward() {
    HideEffect();
    rewardID = LuckyDrawCtrl::sInstance ? LuckyDrawCtrl::sInstance->GetLHJRewardID() : -1;
    resultIconList = CLHJItem::GetRewardIconList(rewardID);
    for (size_t c = 0; c < columns.size() && c < resultIconList.size(); ++c) {
        if (!columns[c]) continue;
        columns[c]->ResetGame();
        columns[c]->SetResult(resultIconList[c]);
    }
}

void SlotMachine::Spin() {
    adState = -1;
    const int rest = PlaysLeft();
    if (!canSpin || rewardID < 0 || rest <= 0) return;
    if (!LuckyDrawCtrl::IsLHJWatchAd(rest)) {
        DoSpin();
        return;
    }
    // Set before the ad is asked for, because DoSpin reads it in the callback to tell whether a
    // hidden page should postpone the play.
    adState = 0;
    if (AdCtrl* ads = AdCtrl::instance())
        ads->ShowLuckyDrawAds([self = engine::Ref<SlotMachine>(this)] {
            GameStats::Upload103("lhj_video", "", "", "");
            if (self) self->DoSpin();
        });
}

void SlotMachine::DoSpin(bool spend) {
    // On a hidden page the play is put off unspent; the next ResetGame sees adState 1 and calls
    // back here.
    if (!gameObject().activeInHierarchy() && adState == 0) {
        adState = 1;
        return;
    }
    GameStats::Upload103("lhj_play", "", "", "");
    adState = -1;
    if (machineAni) {
        machineAni->SetEnabled(true);
        machineAni->Play("Machine");
    }
    canSpin = false;
    // Greyed while the reels run; ResetGame makes it pressable again.
    if (startGameBtn) startGameBtn->interactable = false;
    if (LDSoundCtrl* sound = Sound()) sound->StartSlot();
    // The play is spent before the reels turn; a replay from ResetGame passes false, so it is not
    // counted twice.
    if (spend && LuckyDrawCtrl::sInstance) LuckyDrawCtrl::sInstance->UseLHJGameCount();
    if (spend) LuckyDrawStats::Get().slotPlays += 1;
    for (const auto& column : columns)
        if (column) column->Spin();
}

void SlotMachine::CheckResult() { StartSequence(ShowResult()); }

void SlotMachine::HideEffect() {
    for (const auto& effect : rewardItemEffect) Show(effect, false);
}

void SlotMachine::Highlight(int index) {
    if (index >= 0 && index < static_cast<int>(rewardItemEffect.size()))
        Show(rewardItemEffect[static_cast<size_t>(index)], true);
}

engine::Sequence SlotMachine::ShowResult() {
    HideEffect();
    if (LDSoundCtrl* sound = Sound()) rewardID == LuckyDrawCtrl::FirstLHJRewardID ? sound->JacketPot() : sound->UnJacketPot();
    const std::vector<int> r = resultIconList;
    // The three-alike test comes first because such a result would pass the pair tests too. It
    // lights 0, 2 and 4 in turn and takes 3 x 0.2 + 0.5 = 1.1 seconds.
    if (r.size() == 3 && r[0] == r[1] && r[1] == r[2]) {
        Highlight(0);
        co_await engine::Wait(kHighlightStep);
        Highlight(2);
        co_await engine::Wait(kHighlightStep);
        Highlight(4);
        co_await engine::Wait(kHighlightStep);
        co_await engine::Wait(0.5);
    } else if (r.size() == 3 && r[0] == r[1]) {
        // Reels 0 and 1 match, as in {4, 4, 1}: their pair marks are 2 x 0 + 1 = 1 and 2 x 1 + 1 =
        // 3.
        Highlight(1);
        Highlight(3);
        co_await engine::Wait(kPairSeconds);
    } else if (r.size() == 3 && r[1] == r[2]) {
        Highlight(3);
        Highlight(5);
        co_await engine::Wait(kPairSeconds);
    } else if (r.size() == 3 && r[0] == r[2]) {
        Highlight(1);
        Highlight(5);
        co_await engine::Wait(kPairSeconds);
    } else {
        co_await engine::NextFrame();
    }
    canSpin = true;
    // No longer pending before it is paid, as on the wheel: a run cut off
    // between the two loses this prize rather than paying it twice.
    if (LuckyDrawCtrl::sInstance) LuckyDrawCtrl::sInstance->ClearLHJRewardID();
    // Must precede ResetGame, which replaces rewardID with the next play's prize.
    if (LuckyDrawMenu::sInstance) LuckyDrawMenu::sInstance->ShowGetRewardPanel(rewardID);
    ResetGame();
}

void SlotMachine::ShowHelpInfo() {
    UpdateDescriptions();
    Show(descriptionObject, true);
}

void SlotMachine::CloseHelpInfo() { Show(descriptionObject, false); }

std::vector<SlotItem> SlotMachine::GetSlotItems(std::vector<SlotItem> items) {
    const std::vector<CLHJItem>& kinds = CLHJItem::LHJItemList;
    items.resize(kinds.size());
    std::vector<double> weight(kinds.size(), 0);
    double total = 0;
    for (size_t k = 0; k < kinds.size(); ++k) items[k].coinValue = kinds[k].value;
    for (const LuckyDrawCtrl::PrizeWeight& w : LuckyDrawCtrl::LHJDrawWeights()) {
        // A negative face id becomes a huge size_t and fails the range check below. Skipped
        // weights stay out of total as well, so the chances of the listed kinds still add up to 1.
        const size_t kind = static_cast<size_t>(CLHJItem::GetRewardFaceID(w.rewardID));
        if (kind >= kinds.size()) continue;
        weight[kind] += w.weight;
        total += w.weight;
        // What a draw of this kind pays today (the fallback prize pays less than its kind's face).
        if (const CLDRewardPool* row = JsonDataMgr::GetRewardPool(w.rewardID)) items[kind].coinValue = row->m_Value;
    }
    // Weights 1 and 3 give 0.25 and 0.75; with nothing to draw, the chances are all 0.
    for (size_t k = 0; k < kinds.size(); ++k) items[k].possibility = total > 0 ? static_cast<float>(weight[k] / total) : 0;
    return items;
}

void SlotMachine::UpdateDescriptions() {
    // Passing the old list in keeps each row's type, which GetSlotItems does not write.
    slotItems = GetSlotItems(slotItems);
    for (size_t k = 0; k < descriptions.size() && k < slotItems.size(); ++k) {
        Description* row = descriptions[k].get();
        if (!row) continue;
        if (row->valueText) row->valueText->text = AmountText(CLHJItem::LHJItemList[k].type, slotItems[k].coinValue);
        if (row->chanceText) {
            char text[16];
            std::snprintf(text, sizeof text, "%.1f%%", 100.0 * slotItems[k].possibility);
            row->chanceText->text = text;
        }
    }
}

void SlotMachine::StartNextTimer() {
    // Stops a running countdown first, so that two never write nextTimeText together.
    ClearNextTimer();
    nextTimeTimer = StartSequence(NextTimeCountdown());
}

void SlotMachine::ClearNextTimer() {
    StopSequence(nextTimeTimer);
    nextTimeTimer = {};
}

engine::Sequence SlotMachine::NextTimeCountdown() { return NextDayCountdown(nextTimeText, 0.2); }
