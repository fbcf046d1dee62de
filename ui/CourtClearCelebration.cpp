/*
 * Shows one effect between two events: the start of a court clear and the court reset. An unset
 * effect makes both steps do nothing.
 */
#include "ui/CourtClearCelebration.h"

#include "board/BoardEvents.h"
#include "economy/EconomyEvents.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

void CourtClearCelebration::Awake() {
    began_ = BoardEvents::CourtClearBegan.Subscribe([this] { Begin(); });
    reset_ = EconomyEvents::CourtReset.Subscribe([this] { End(); });
}

// Ends the subscriptions because their callbacks use a bare this.
void CourtClearCelebration::OnDestroy() {
    began_.reset();
    reset_.reset();
}

void CourtClearCelebration::Begin() {
    if (!effect) return;
    effect->SetActive(true);
    for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>()) particles->Play();
}

void CourtClearCelebration::End() {
    if (effect) effect->SetActive(false);
}
