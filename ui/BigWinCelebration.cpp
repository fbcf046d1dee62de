/*
 * Turns board and economy events into showing and hiding scene effects. Awake subscribes, and the
 * Begin and End methods pass their objects to Show and Hide, which accept unset ones. The jackpot
 * ends on a timer and the court clear on an event, so the two can overlap.
 */
#include "ui/BigWinCelebration.h"

#include "board/BoardEvents.h"
#include "economy/EconomyEvents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace {

void Show(engine::GameObject* effect) {
    if (!effect) return;
    effect->SetActive(true);
    for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>()) particles->Play();
    for (engine::Animator* animator : effect->GetComponentsInChildren<engine::Animator>()) animator->Rebind();
}

void Hide(engine::GameObject* effect) {
    if (effect) effect->SetActive(false);
}

}  // namespace

void BigWinCelebration::Awake() {
    jackpot_ = BoardEvents::JackpotShown.Subscribe([this] { BeginJackpot(); });
    began_ = BoardEvents::CourtClearBegan.Subscribe([this] { BeginCourtClear(); });
    reset_ = EconomyEvents::CourtReset.Subscribe([this] { EndCourtClear(); });
}

// The callbacks hold a bare this, so the subscriptions must end with the component.
void BigWinCelebration::OnDestroy() {
    jackpot_.reset();
    began_.reset();
    reset_.reset();
}

void BigWinCelebration::BeginJackpot() {
    Show(jackpotEffect.get());
    Show(jackpotBanner.get());
    // Drops the timer of an earlier jackpot: with jackpots at 0 and 1.5 seconds, the effects hide
    // at 3.5, not at 2.
    CancelInvoke();
    Invoke(kJackpotSeconds, [this] { EndJackpot(); });
}

void BigWinCelebration::EndJackpot() {
    Hide(jackpotEffect.get());
    Hide(jackpotBanner.get());
}

void BigWinCelebration::BeginCourtClear() { Show(courtClearEffect.get()); }

void BigWinCelebration::EndCourtClear() { Hide(courtClearEffect.get()); }
