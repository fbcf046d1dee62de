/*
 * Turns presses into coin drops and runs the idle hint beside them. Both tap entry points build a
 * ray and meet in TapAlong, which hands a hit to OnTap; that either spends a coin or, at a zero
 * balance, raises an event asking for a panel or message. The two halves share clickTime: OnTap
 * and the end of a hint set it, and IdleCheck compares it with the current time once a second.
 */
#include "board/TouchClickArea.h"

#include "board/BoardEvents.h"
#include "board/BoardLayers.h"
#include "board/BoardStats.h"
#include "board/CoinManager.h"
#include "board/CoinSpawner.h"
#include "common/GameFlags.h"
#include "common/GameStats.h"
#include "economy/CoinCtrl.h"
#include "engine/CrashPoint.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
constexpr double kIdleCheckInterval = 1.0;  // seconds
constexpr int kHintBlinks = 4;
constexpr double kHintHalfBlink = 0.5;      // seconds shown, then hidden
constexpr float kTapRayLength = 1000;
constexpr float kTapHeight = 10;            // a tap from above starts this far over the area
}  // namespace

void TouchClickArea::Start() {
    if (tapHereObj) tapHereObj->SetActive(false);
    StartSequence(IdleCheck());
    // The handler holds a Ref and tests it before use, so a press arriving after the area is gone
    // does nothing.
    engine::Input::SetBoardHandler([self = engine::Ref<TouchClickArea>(this)](engine::Vector2 p) {
        if (self) self->TapScreenPoint(p);
    });
}

void TouchClickArea::OnDestroy() { engine::Input::SetBoardHandler(nullptr); }

bool TouchClickArea::TapScreenPoint(engine::Vector2 screenPoint) {
    engine::Camera* camera = engine::Camera::main();
    return camera && TapAlong(camera->ScreenPointToRay(screenPoint));
}

bool TouchClickArea::TapWorldPoint(engine::Vector3 worldPoint) {
    const float above = transform().position().y + kTapHeight;
    return TapAlong({{worldPoint.x, above, worldPoint.z}, engine::Vector3::down()});
}

bool TouchClickArea::TapAlong(const engine::Ray& ray) {
    if (!isActiveAndEnabled()) return false;
    auto hit = engine::PhysicsWorld::Get().Raycast(ray.origin, ray.direction, kTapRayLength,
                                                   BoardLayers::Mask(gameObject().layer));
    // The first collider hit must belong to this object; another one in front of it on the same
    // layer makes the tap miss.
    if (!hit || &hit->collider->gameObject() != &gameObject()) return false;
    OnTap(hit->point);
    return true;
}

void TouchClickArea::OnTap(engine::Vector3 hitPoint) {
    BoardStats::Get().taps += 1;
    if (!coinSpawner) {
        engine::Debug::LogError("You need to assign a coin spawner!");
        return;
    }
    // Set before the balance is looked at, so a tap that drops nothing also restarts the idle
    // count.
    clickTime = static_cast<float>(engine::Time::time());
    if (tapHereObj) tapHereObj->SetActive(false);
    BoardEvents::BoardTapped.Invoke();
    if (coinManager && coinManager->CanSpawnCoin()) {
        GameStats::Upload103("push_coins_cost", "", "", "");
        coinSpawner->SpawnCoin(hitPoint);
        engine::CrashPoint("tap.spend");  // the piece made, its coin not yet spent
        // The spend and the new piece's row in the board store are committed
        // together with this frame. The HUD refreshes on the balance change.
        coinManager->RemoveCoin();
        return;
    }
    // CanSpawnCoin can refuse while coins remain; such a tap ends here without opening anything.
    if (CoinCtrl::sInstance && CoinCtrl::sInstance->curCoinAmount == 0) EmptyBalanceRouting();
}

// Picks the offer from the number of empty taps, counting this one. With ads remaining, plan B
// gives the buy panel on taps 1 and 2, the shop offer on tap 3, and the recommend panel on tap 6
// if it is available, else the shop offer again. The other plan gives the recommend panel on each
// third tap if available, else the buy panel. The caller has already checked that CoinCtrl exists.
void TouchClickArea::EmptyBalanceRouting() {
    const bool planB = GameFlags::IsABPlanB();
    showCount += 1;
    const int remain = CoinCtrl::sInstance->watchAdAddCoinRemainCount;
    const bool recommend = GameFlags::IsMoneyModel() && BoardEvents::Ask(BoardEvents::AskLDRecommend);
    if (remain > 0) {
        if (!planB) {
            if (showCount % 3 == 0 && recommend)
                BoardEvents::LDRecommendPanelWanted.Invoke();
            else
                BoardEvents::BuyCoinPanelWanted.Invoke();
        } else if (showCount % 3 != 0) {
            BoardEvents::BuyCoinPanelWanted.Invoke();
        } else if (showCount % 6 == 0 && recommend) {
            BoardEvents::LDRecommendPanelWanted.Invoke();
        } else {
            BoardEvents::RandomShopOfferWanted.Invoke(2);
        }
    } else if (planB) {
        BoardEvents::RandomShopOfferWanted.Invoke(2);
    } else {
        BoardEvents::MessageWanted.Invoke(kNoVideoMessage);
    }
}

engine::Sequence TouchClickArea::IdleCheck() {
    for (;;) {
        co_await engine::Wait(kIdleCheckInterval);
        // clickTime starts at -100, so the first check, at about 1 s, already sees a gap over 30 s
        // and shows the hint without waiting.
        if (engine::Time::time() - clickTime > kIdleHintSeconds)
            StartTapHereTimer();
        else
            StopTapHereTimer();
    }
}

void TouchClickArea::StartTapHereTimer() {
    // IdleCheck calls this every second while idle, and a hint lasts 4 s, so the guard keeps
    // blinks from overlapping.
    if (!tapHereTimer.IsRunning()) tapHereTimer = StartSequence(BlinkTapHint());
}

void TouchClickArea::StopTapHereTimer() {
    if (tapHereTimer) StopSequence(tapHereTimer);
    tapHereTimer = {};
}

engine::Sequence TouchClickArea::BlinkTapHint() {
    for (int i = 0; i < kHintBlinks; ++i) {
        if (tapHereObj) tapHereObj->SetActive(true);
        co_await engine::Wait(kHintHalfBlink);
        if (tapHereObj) tapHereObj->SetActive(false);
        co_await engine::Wait(kHintHalfBlink);
    }
    // The end of a hint counts as activity, so the next one waits another 30 s.
    clickTime = static_cast<float>(engine::Time::time());
    tapHereTimer = {};
}
