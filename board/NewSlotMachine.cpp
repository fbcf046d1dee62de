/*
 * Takes a prize already chosen by the caller and makes the reels show it: Spin picks the symbols
 * for the prize, hands one to each column and starts them. The reel with id 2 calls CheckResult,
 * which shows the effects, waits, pays the prize and asks for the next spin. canSpin is the lock
 * over this path: it closes in DoSpin and opens in ResultSequence just before the payment.
 * rewardID holds the current prize and may be replaced as soon as the lock opens.
 */
#include "board/NewSlotMachine.h"

#include <algorithm>
#include <numeric>

#include "board/BoardEvents.h"
#include "board/BoardStats.h"
#include "board/CoinManager.h"
#include "board/NewColumn.h"
#include "common/AudioManager.h"
#include "common/Log.h"
#include "economy/CoinCtrl.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "luckydata/LuckyDrawCtrl.h"

NewSlotMachine* NewSlotMachine::_instance = nullptr;

namespace {
engine::ProcessReset resetSlotMachine([] { NewSlotMachine::_instance = nullptr; });

constexpr int kPrizeBar = 5;       // the 500-coin prize, shown with the BAR animation
constexpr int kPrizeNoWin = 10;    // nothing drops
constexpr int kPrizeSuperShake = 11;
constexpr int kSuperShakeSymbol = 9;

}  // namespace

void NewSlotMachine::Awake() { _instance = this; }

void NewSlotMachine::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void NewSlotMachine::Start() {
    for (const auto& column : columns)
        if (column) column->StartGame();
    PlayNormailAni();
    FitMiddleBar();
}

// Kept between 404 and 500: a parent width of 1080 with lowScreenX 200 gives 680 / 1.5768, about
// 431, while lowScreenX 100 gives about 558 and is cut to 500.
float NewSlotMachine::MiddleBarWidth(float parentWidth, float lowScreenX) {
    return std::min(500.0f, std::max(404.0f, (parentWidth * 0.5f - lowScreenX) * 2 / 1.5768f));
}

void NewSlotMachine::FitMiddleBar() {
    engine::Camera* camera = engine::Camera::main();
    engine::Transform* parent = transform().parent();
    auto* parentRect = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!middleRedObj || !lowPosition || !camera || !parentRect) return;
    const float s = camera->WorldToScreenPoint(lowPosition->transform().position()).x;
    engine::RectTransform& bar = middleRedObj->rectTransform();
    bar.sizeDelta.x = MiddleBarWidth(parentRect->size().x, s);
}

std::vector<int> NewSlotMachine::GetRewardIconList(int rewardID) {
    // No win: three symbols from the front of a shuffled list of distinct numbers, so no two of
    // them match. Ids above 11 land here too.
    if (rewardID >= kPrizeNoWin && rewardID != kPrizeSuperShake) {
        std::vector<int> symbols(kSymbolCount);
        std::iota(symbols.begin(), symbols.end(), 0);
        LuckyDrawCtrl::RandomShuffle(symbols, 0, -1);
        return {symbols[0], symbols[1], symbols[2]};
    }
    // Three of a kind: prize 1 shows symbol 0 and prize 5 symbol 4. Prize 11 is mapped to symbol
    // 9, which the subtraction leaves free because id 10 is the no-win case.
    const int symbol = rewardID == kPrizeSuperShake ? kSuperShakeSymbol : rewardID - 1;
    return {symbol, symbol, symbol};
}

void NewSlotMachine::Spin(int rid) {
    // A request during a spin is dropped, not kept for later.
    if (!canSpin) return;
    ResetReward(rid);
    DoSpin();
}

void NewSlotMachine::ResetReward(int rid) {
    HideRewardEffects();
    rewardID = rid;
    resultIconList = GetRewardIconList(rid);
    for (size_t i = 0; i < columns.size(); ++i) {
        NewColumn* column = columns[i].get();
        if (!column) continue;
        // ResetGame reads the symbol from the previous result cell, not from resultIconIndex, so
        // the new index set below doesn't give the result away before the spin.
        column->ResetGame();
        if (i < resultIconList.size()) column->resultIconIndex = resultIconList[i];
    }
}

void NewSlotMachine::DoSpin() {
    canSpin = false;
    // Counted at the start of the spin, before the prize is paid.
    BoardStats::Get().spins += 1;
    BoardStats::Get().prizes[rewardID] += 1;
    for (const auto& column : columns)
        if (column) column->isReady = false;
    AudioManager::PlaySoundStatic("slotMachine");
    for (const auto& column : columns)
        if (column) column->Spin();
}

void NewSlotMachine::CheckResult() {
    HideRewardEffects();
    StartSequence(ResultSequence(rewardID));
}

// Runs before the wait in ResultSequence, while canSpin is still false, so Spin can't have
// replaced rewardID yet.
void NewSlotMachine::ShowRewardEffect() {
    PlaySound();
    if (rewardID == kPrizeNoWin)
        PlayNormailAni();
    else if (rewardID == kJackpotPrize)
        PlayJacketPotAni();
    else
        PlayPrizeAni();
    if (CoinManager* board = CoinManager::sInstance) {
        if (rewardID == kJackpotPrize) board->ShowJacketPotAni();
        if (rewardID == kPrizeBar) board->ShowBarAni();
    }
    if (rewardID == kJackpotPrize) BoardEvents::JackpotShown.Invoke();  // the HUD's celebration
    // The shop's timed offer and the HUD's left shop button.
    BoardEvents::SlotRewardShown.Invoke();
    Invoke(kIdleAfter, [this] { PlayNormailAni(); });
}

// The sound's name is built from the id: prize 5 plays "reward_5".
void NewSlotMachine::PlaySound() { AudioManager::PlayOtherSoundStatic("reward_" + std::to_string(rewardID)); }

void NewSlotMachine::PlayAni(const std::string& state) {
    if (!lhjAni) return;
    lhjAni->Rebind();
    lhjAni->Play(state);
}

void NewSlotMachine::PlayNormailAni() { PlayAni("slot machines_idle"); }
void NewSlotMachine::PlayPrizeAni() { PlayAni("slot machines_prize"); }
void NewSlotMachine::PlayJacketPotAni() { PlayAni("slot machines_jackpot"); }

void NewSlotMachine::HideRewardEffects() {
    for (const auto& effect : rewardItemEffect)
        if (effect) effect->SetActive(false);
}

// `prize` is this spin's prize: granting it may start the next spin, which
// replaces rewardID before the statistics below are sent.
engine::Sequence NewSlotMachine::ResultSequence(int prize) {
    ShowRewardEffect();
    co_await engine::Wait(kRewardDelay);
    // Has to come before the payment: a spin started from within PayLHJSpin would be dropped by
    // Spin while canSpin is false.
    canSpin = true;
    CoinCtrl* coins = CoinCtrl::sInstance;
    // Without a CoinCtrl the machine is unlocked, but nothing is paid and neither event below is
    // sent.
    if (!coins) co_return;
    if (coins->PayLHJSpin(prize)) BoardEvents::RatingPromptDue.Invoke();
    // The next waiting chance, whatever the prize was. A prize that pops
    // pieces or clears the court holds it back (IsLHJInWork) and starts it
    // itself when done; after a fruit, a super shake or no drop the machine
    // is already turning again and this asks for nothing.
    BoardEvents::SlotMayStart.Invoke();
}
