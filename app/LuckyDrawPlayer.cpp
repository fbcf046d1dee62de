#include "app/LuckyDrawPlayer.h"

#include "app/ButtonPress.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "luckydraw/LDGetRewardPanel.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/SlotMachine.h"
#include "luckydraw/SpinWheel.h"
#include "sandbox/SandboxOverlay.h"
#include "ui/MessageBox.h"
#include "ui/NetErrorPanel.h"

namespace {

// Shown on its page (the page itself may be hidden).
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

// A game page that still has plays today, and whether its button can be pressed now.
struct PageState {
    bool playsLeft;
    bool ready;
};

template <class Game>
PageState StateOf(const engine::Ref<Game>& game) {
    if (!game) return {false, false};
    const bool left = !Shown(game->GreyBtn) && !Shown(game->unavailableText);
    const bool ready = left && game->startGameBtn && game->startGameBtn->IsInteractable() && !game->IsSpin();
    return {left, ready};
}

}  // namespace

void LuckyDrawPlayer::BeforeFrame(float dt) {
    wait_ -= dt;
    if (wait_ > 0) return;
    // A tap by the button's name; nothing when something else covers it.
    auto tap = [this](const engine::Button* button) {
        if (button && PressButton(button->gameObject().name).empty()) wait_ = kTapGap;
    };
    // An ad on screen is watched until it can be closed.
    if (auto* ad = engine::FindObjectOfType<sandbox::SandboxOverlay>()) {
        if (ad->closeButton && ad->closeButton->gameObject().activeInHierarchy()) tap(ad->closeButton);
        return;
    }
    // A message or a network error is read and closed.
    if (NetErrorPanel* error = NetErrorPanel::sInstance; error && Shown(error->mainObj)) {
        tap(error->closeBtn.get());
        return;
    }
    if (MessageBox* message = MessageBox::sInstance; message && Shown(message->mainObj)) {
        tap(message->closeBtn.get());
        return;
    }
    if (LDGetRewardPanel* prize = LDGetRewardPanel::sInstance; prize && prize->IsShown()) {
        tap(prize->okBtn.get());
        return;
    }
    LuckyDrawMenu* menu = LuckyDrawMenu::sInstance;
    // Not before the menu has opened its first page, nor while a game is busy.
    if (!menu || menu->selPartIndex < 0 || menu->IsInSpining()) return;
    const PageState slot = StateOf(menu->slotMachine);
    const PageState wheel = StateOf(menu->spinWheel);
    if (slot.playsLeft) {
        if (menu->selPartIndex != LuckyDrawCtrl::GameTypeLHJ) return tap(menu->lhjBtn.get());
        if (slot.ready) tap(menu->slotMachine->startGameBtn.get());
        return;
    }
    if (wheel.playsLeft) {
        if (menu->selPartIndex != LuckyDrawCtrl::GameTypeZZP) return tap(menu->zzpBtn.get());
        if (wheel.ready) tap(menu->spinWheel->startGameBtn.get());
        return;
    }
    if (menu->selPartIndex != LuckyDrawCtrl::GameTypeGGK) return tap(menu->ggkBtn.get());
    done_ = true;
}
