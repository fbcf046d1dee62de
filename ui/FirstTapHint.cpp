/*
 * Blinks a hand until the first board tap, which is stored so that later sessions hide the hint in
 * Start.
 */
#include "ui/FirstTapHint.h"

#include "board/BoardEvents.h"
#include "engine/GameObject.h"
#include "platform/Platform.h"

void FirstTapHint::Awake() {
    tapped_ = BoardEvents::BoardTapped.Subscribe([this] { Tapped(); });
}

void FirstTapHint::Start() {
    if (platform::Settings().GetInt(kTappedKey, 0) == 1) {
        gameObject().SetActive(false);
        return;
    }
    StartSequence(Blink());
}

void FirstTapHint::OnDestroy() { tapped_.reset(); }

void FirstTapHint::Tapped() {
    tapped_.reset();
    // Even when Start hid the hint, the subscription is live, so a later session's first tap gets
    // here with the key already set.
    if (platform::Settings().GetInt(kTappedKey, 0) != 1) platform::Settings().SetInt(kTappedKey, 1);
    gameObject().SetActive(false);
}

engine::Sequence FirstTapHint::Blink() {
    for (;;) {
        if (hand) hand->SetActive(true);
        co_await engine::Wait(kHalfBlink);
        if (hand) hand->SetActive(false);
        co_await engine::Wait(kHalfBlink);
    }
}
