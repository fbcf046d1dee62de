/*
 * Turns a tap rate into whole taps per frame and, if asked, closes pop-ups that block them.
 * PollInput drives both, so DismissBlockingPanel runs only in frames where a tap fell due, and its
 * delay ends at the first such frame after the deadline.
 */
#include "app/SimulatedPlayer.h"

#include "app/ButtonPress.h"
#include "board/BoardEvents.h"
#include "board/TouchClickArea.h"
#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"

namespace {
// The buttons that close a pop-up without playing on inside it.
bool ClosesAPopUp(const std::string& name) {
    // The length test keeps the subtraction from wrapping on short names; a bare "CloseBtn" does
    // not match.
    const std::string_view n = name;
    return (n.size() > 8 && n.substr(n.size() - 8) == "CloseBtn") || n == "MessageOkBtn" || n == "NetErrorOkBtn";
}
}  // namespace

void SimulatedPlayer::PollInput() {
    // At 2 taps a second and 60 frames a second this adds 1/30 a frame, so about every 30th frame
    // taps.
    due_ += tapRate_ * engine::Time::deltaTime();
    if (due_ < 1) return;
    TouchClickArea* area = engine::FindObjectOfType<TouchClickArea>();
    auto* box = area ? area->GetComponent<engine::BoxCollider>() : nullptr;
    for (; due_ >= 1; due_ -= 1) {
        // Without a tap area the owed taps are dropped, not saved up for a later burst.
        if (!box) continue;
        const engine::Bounds b = box->bounds();
        const float x = engine::Random::Range(b.min().x, b.max().x);
        const float z = engine::Random::Range(b.min().z, b.max().z);
        area->TapWorldPoint({x, 0, z});
    }
    if (box && popUps_ == PopUps::Close) DismissBlockingPanel();
}

void SimulatedPlayer::DismissBlockingPanel() {
    const CoinCtrl* coins = CoinCtrl::sInstance;
    const bool blocked = coins && coins->curCoinAmount > 0 && BoardEvents::Ask(BoardEvents::AskPanelOpen);
    const double now = engine::Time::time();
    if (!blocked) {
        // Forgets the deadline, so the next blocking pop-up gets its full delay.
        dismissAt_ = -1;
        return;
    }
    if (dismissAt_ < 0) dismissAt_ = now + kDismissDelay;
    if (now < dismissAt_) return;
    for (const PressableButton& button : PressableButtons())
        if (ClosesAPopUp(button.name)) {
            PressButton(button.name);
            break;
        }
    dismissAt_ = now + kDismissDelay;  // the next pop-up, if one stays, a second later
}
