/*
 * Turns economy events into board actions and runs two sequences, one popping slot winnings and
 * one reporting cash-reward IDs. Awake subscribes, Start registers sInstance and rebuilds the
 * board, and OnDestroy undoes both registrations. A clean court takes two steps: ClearAll halts
 * the board, and the CourtReset event later removes the pieces, lays a layout and calls
 * EndClearAll. Pending amounts and the reward queue live in CoinCtrl, and the sequences read them
 * afresh on each pass instead of keeping copies.
 */
#include "board/CoinManager.h"

#include "board/BoardEvents.h"
#include "board/BoardStats.h"
#include "board/Bumpers.h"
#include "board/CoinEffect.h"
#include "board/CoinSpawner.h"
#include "board/CollectBoxCtrl.h"
#include "board/EffectsManager.h"
#include "board/Pusher.h"
#include "board/SaveManager.h"
#include "common/AudioManager.h"
#include "common/Log.h"
#include "economy/CoinCtrl.h"
#include "economy/EconomyEvents.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "platform/Platform.h"
#include "services/BoardRewardReport.h"
#include "services/WindfallSDK.h"

CoinManager* CoinManager::sInstance = nullptr;

namespace {
engine::ProcessReset resetCoinManager([] { CoinManager::sInstance = nullptr; });

constexpr float kDropAniDelay = 1.2f;       // fruit and super-shake animations, after the drop
constexpr float kSweetAniDelay = 0.6f;
}  // namespace

// The handlers capture this, so their subscriptions are held in economyEvents_ and must not
// outlive the component.
void CoinManager::Awake() {
    economyEvents_.push_back(EconomyEvents::ClearCourtWon.Subscribe([this] { ClearAll(); }));
    economyEvents_.push_back(EconomyEvents::PopPrizes.Subscribe([this] { PopReward(); }));
    economyEvents_.push_back(EconomyEvents::FruitWon.Subscribe([this](int fruitID) { AddNewFruit(fruitID); }));
    economyEvents_.push_back(EconomyEvents::SuperShakeWon.Subscribe([this] { AddSuperShake(); }));
    economyEvents_.push_back(EconomyEvents::RewardQueued.Subscribe([this] { TryGetReward(); }));
    // The order matters: TryLoadPreCoins acts only on an empty store, so the old pieces go first,
    // and the collect box and pusher restart last, after the layout step.
    economyEvents_.push_back(EconomyEvents::CourtReset.Subscribe([this] {
        ClearCoinObj();
        TryLoadPreCoins();
        EndClearAll();
    }));
}

void CoinManager::Start() {
    // Set before the steps below, because a piece finds its store through sInstance when it takes
    // its identity.
    sInstance = this;
    if (CoinCtrl* coins = CoinCtrl::sInstance) coins->DropSentWindfallReward();
    // The saved heap comes before the layout: once savedCoins has entries, TryLoadPreCoins does
    // nothing.
    if (saveManager) saveManager->loadSavedCoinData();
    TryLoadPreCoins();
    InitItems();
    CoinCtrl* coins = CoinCtrl::sInstance;
    // The resumed clear runs through ClearAll again, so it adds to courtClears and opens its own
    // time entry. Meanwhile PopReward below returns early, so no winnings drop onto a court about
    // to be emptied.
    if (coins && coins->IsClearingCourt()) Invoke(BoardPace::kResumeClearDelay, [this] { ClearAll(); });
    PopReward();
}

void CoinManager::OnDestroy() {
    // Another board may have registered since; its pointer must stay.
    if (sInstance == this) sInstance = nullptr;
    economyEvents_.clear();
}

bool CoinManager::CanSpawnCoin() const {
    const CoinCtrl* coins = CoinCtrl::sInstance;
    // While the store cannot save, no coin is spent that would not be saved.
    return sInstance == this && coins && coins->curCoinAmount > 0 && !BoardEvents::Ask(BoardEvents::AskPanelOpen) &&
           platform::Settings().commitError().empty();
}

void CoinManager::RemoveCoin() {
    if (CoinCtrl::sInstance) CoinCtrl::sInstance->UseCoin();
}

// ---- clean court --------------------------------------------------------------------

void CoinManager::ClearAll() {
    BoardStats::Get().courtClears += 1;
    // An end time of -1 marks a clear that is still running. A clear begun at 40 s is stored as
    // (40, -1) and becomes (40, 52) if EndClearAll runs at 52 s.
    BoardStats::Get().courtClearTimes.emplace_back(engine::Time::time(), -1);
    if (CoinCtrl::sInstance) CoinCtrl::sInstance->StartClearCourt();
    if (collectBox) collectBox->gameObject().SetActive(false);
    if (pushBar) pushBar->ClearAll();
    BoardEvents::CourtClearBegan.Invoke();
}

void CoinManager::EndClearAll() {
    BoardStats& stats = BoardStats::Get();
    stats.levelUps += 1;
    // Only an open entry is closed, so a court reset without a ClearAll before it leaves finished
    // times unchanged.
    if (!stats.courtClearTimes.empty() && stats.courtClearTimes.back().second < 0)
        stats.courtClearTimes.back().second = engine::Time::time();
    if (collectBox) {
        // ClearAll switched this object off, so it is made active again before it is told to move.
        collectBox->gameObject().SetActive(true);
        collectBox->StartMove();
    }
    if (pushBar) pushBar->StartMove();
    BoardEvents::SlotMayStart.Invoke();
}

void CoinManager::ClearCoinObj() {
    // Every piece goes, also one made in this frame that has not yet moved
    // under the play field: no reward, no court bookkeeping.
    const std::vector<engine::GameObject*> objects = engine::Runtime::Current().AllObjects();
    // The loop runs over a copy of the list, so deactivating and destroying objects cannot disturb
    // the iteration.
    for (engine::GameObject* go : objects) {
        if (go->destroyRequested()) continue;
        if (auto* coin = go->GetComponent<CoinEffect>()) {
            // A piece already marked died was dealt with by its collector, so its trace is not
            // closed a second time as Cleared.
            if (!coin->IsDied()) BoardStats::Get().Leave(coin->traceIndex, PieceExit::Cleared);
            coin->SetDied();
            go->SetActive(false);  // out of the physics world now, destroyed at the end of the frame
            engine::Destroy(go);
        }
    }
    // The store is emptied in one call, since the loop above bypasses DeleteSelf and its removal
    // of single records.
    if (saveManager) saveManager->ClearAll();
}

void CoinManager::TryLoadPreCoins() {
    if (saveManager && saveManager->savedCoins.empty()) saveManager->LoadPreCoins();
}

void CoinManager::InitItems() {
    if (bumperWall && CoinCtrl::sInstance) bumperWall->SetWallState(CoinCtrl::sInstance->IsInItemCD(1));
}

// ---- slot winnings ------------------------------------------------------------------

void CoinManager::PopReward() {
    // Stopping the running sequence first keeps two from popping at once. The new one carries on
    // from the amounts still left in CoinCtrl.
    ClearRewardTimer();
    CoinCtrl* coins = CoinCtrl::sInstance;
    if (!coins || coins->IsClearingCourt()) return;
    // With nothing to pop the slot may start at once; otherwise IPopReward says so when it ends.
    if (coins->lhjPopCashAmount > 0 || coins->lhjPopCoinAmount > 0)
        PopRewardTimer = StartSequence(IPopReward());
    else
        BoardEvents::SlotMayStart.Invoke();
}

void CoinManager::ClearRewardTimer() {
    if (PopRewardTimer) StopSequence(PopRewardTimer);
    PopRewardTimer = {};
}

// Cash pieces (kind 1) go before coin pieces (kind 2), with kPopInterval after each. The count is
// sent before a piece is taken, so the final 0 has to be sent after each loop. Testing coinSpawner
// on each pass ends a loop when there is no spawner, rather than waiting on an amount that cannot
// fall.
engine::Sequence CoinManager::IPopReward() {
    CoinCtrl& coins = *CoinCtrl::sInstance;
    while (coins.lhjPopCashAmount > 0 && coinSpawner) {
        BoardEvents::PrizePiecesLeft.Invoke(1, coins.lhjPopCashAmount);
        coinSpawner->PopCashCoin();
        co_await engine::Wait(BoardPace::kPopInterval);
    }
    BoardEvents::PrizePiecesLeft.Invoke(1, 0);
    while (coins.lhjPopCoinAmount > 0 && coinSpawner) {
        BoardEvents::PrizePiecesLeft.Invoke(2, coins.lhjPopCoinAmount);
        coinSpawner->PopCoinCoin();
        co_await engine::Wait(BoardPace::kPopInterval);
    }
    BoardEvents::PrizePiecesLeft.Invoke(2, 0);
    co_await engine::Wait(BoardPace::kAfterPopsDelay);
    BoardEvents::SlotMayStart.Invoke();
}

void CoinManager::AddNewFruit(int fruitID) {
    // The animation appears 1.2 s from now and is hidden 1.0 s later, at 2.2 s.
    Invoke(kDropAniDelay, [this] { ShowFruitAni(); });
    if (coinSpawner) coinSpawner->PopFruit(fruitID);
    if (effectsManager) effectsManager->ShakeOnPlayFieldByFruit();
}

void CoinManager::AddSuperShake() {
    BoardStats::Get().superShakes += 1;
    AudioManager::PlaySoundStatic("BombWhistle");
    Invoke(kDropAniDelay, [this] { ShowPrizeAni(); });
    if (coinSpawner) coinSpawner->PopSuperShake();
    if (effectsManager) effectsManager->ShakeOnPlayFieldBySuperShake();
}

void CoinManager::StartLHJ() { BoardEvents::SlotMayStart.Invoke(); }

// ---- cash-reward drain --------------------------------------------------------------

void CoinManager::TryGetReward() {
    // One drain is enough: a reward queued while it runs is found when its loop tests the list
    // again.
    if (!GetWindfallRewardTimer.IsRunning()) GetWindfallRewardTimer = StartSequence(IGetRewardTimer());
}

engine::Sequence CoinManager::IGetRewardTimer() {
    CoinCtrl& coins = *CoinCtrl::sInstance;
    platform::SettingsStore& store = platform::Settings();
    // Zero lets the first ID go out at the next frame start; only later ones wait.
    double nextReport = 0;  // game time from which the next ID may be reported
    while (!coins.rewardCacheList.empty()) {
        // At the start of a frame every write of the frames before, the
        // reward's credit among them, has been committed.
        do co_await engine::FrameStart();
        while (engine::Time::time() + 1e-6 < nextReport);
        // The reply may come after the board scene has gone.
        const BoardRewardReport::Result result = BoardRewardReport::ReportFirst(
            [self = engine::Ref<CoinManager>(this)](bool ok, const std::optional<WindfallSDK::RewardInCustomEvent>&) {
                if (self) self->OnLaunchBack(ok);
            });
        if (result == BoardRewardReport::Result::Empty) break;
        // Nothing was sent, so nextReport stays as it is. Once the store can commit again, the
        // loop retries at the next frame start without another full wait.
        if (result == BoardRewardReport::Result::NotSaved) {
            co_await engine::WaitUntil([&store] { return store.commitError().empty(); });
            continue;
        }
        // The gap counts from the report, not from its reply: after a report at 10 s the next is
        // due at 10 s plus rewardWaitTime.
        nextReport = engine::Time::time() + rewardWaitTime;
    }
    GetWindfallRewardTimer = {};
}

// The result is only logged; user info is refreshed after a failure as well, and the drain does
// not wait for this call.
void CoinManager::OnLaunchBack(bool bSuccess) {
    Log::print("windfall back", bSuccess);
    WindfallSDK::Instance()->UpdateUserInfo(nullptr);
}

// ---- pre-coin tables ------------------------------------------------------------------

void CoinManager::CreatePreCoins() {
    CoinCtrl* coins = CoinCtrl::sInstance;
    if (!coins || preCoinTable.empty() || coinTemplates.empty() || !coinTemplates[0]) return;
    // The upper bound is left out, so three tables give index 0, 1 or 2.
    engine::GameObject* table = preCoinTable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(preCoinTable.size())))].get();
    if (!table) return;
    const engine::Transform& t = table->transform();
    Log::print("清场后，预先载入数量=", t.childCount(), "硬币");
    Log::print("preCoinTable", t.localPosition());
    // The economy is reset for the whole layout before the loop registers its first piece.
    coins->ResetAllCoin(t.childCount());
    engine::Transform* field = coinPlayField ? &coinPlayField->transform() : nullptr;
    for (engine::Transform* child : t.children()) {
        const int rewardID = coins->RegisterPiece(1);
        engine::GameObject* piece = engine::Instantiate(coinTemplates[0], field);
        if (!piece) continue;
        // The two local positions are simply added, so the table's rotation and scale have no
        // effect: a table at (0, 1, 0) with a child at (2, 0, 3) puts the coin at (2, 1, 3) under
        // the field.
        piece->transform().SetLocalPosition(t.localPosition() + child->localPosition());
        if (auto* coin = piece->GetComponent<CoinEffect>()) {
            coin->traceIndex = BoardStats::Get().Join(1, PieceOrigin::Layout);
            // Comes after the position is set, because this call writes the pose into the record
            // and passes it to the store.
            coin->UpdateCoinID(1, rewardID, 0);
        }
    }
}

// ---- board animations ----------------------------------------------------------------

void CoinManager::ShowAni(const engine::Ref<engine::GameObject>& ani, float hideAfter, void (CoinManager::*hide)()) {
    if (!ani) return;
    ani->SetActive(true);
    Invoke(hideAfter, [this, hide] { (this->*hide)(); });
}

void CoinManager::ShowFruitAni() { ShowAni(fruitAni, 1.0f, &CoinManager::HideFruitAni); }
// Waits 0.6 s before showing, so the animation is gone 1.6 s after the call.
void CoinManager::ShowSweetAni() {
    if (sweetAni) Invoke(kSweetAniDelay, [this] { ShowSweetAni2(); });
}
void CoinManager::ShowSweetAni2() { ShowAni(sweetAni, 1.0f, &CoinManager::HideSweetAni); }
void CoinManager::ShowPrizeAni() { ShowAni(prizeAni, 1.0f, &CoinManager::HidePrizeAni); }
void CoinManager::ShowJacketPotAni() { ShowAni(jacketPotAni, 1.8f, &CoinManager::HideJacketPotAni); }
void CoinManager::ShowBarAni() { ShowAni(barAni, 1.2f, &CoinManager::HideBarAni); }

void CoinManager::HideFruitAni() { Hide(fruitAni); }
void CoinManager::HideSweetAni() { Hide(sweetAni); }
void CoinManager::HidePrizeAni() { Hide(prizeAni); }
void CoinManager::HideJacketPotAni() { Hide(jacketPotAni); }
void CoinManager::HideBarAni() { Hide(barAni); }

void CoinManager::Hide(const engine::Ref<engine::GameObject>& ani) {
    // Tested again here because the object may have gone since it was shown.
    if (ani) ani->SetActive(false);
}
