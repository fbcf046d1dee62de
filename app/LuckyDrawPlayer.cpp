#include "app/LuckyDrawPlayer.h"

#include "app/ButtonPress.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MaskedImage.h"
#include "engine/ui/RectTransform.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "luckydraw/GGKPanel.h"
#include "luckydraw/LDGetRewardPanel.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/ScratchCard.h"
#include "luckydraw/SlotMachine.h"
#include "luckydraw/SpinWheel.h"
#include "luckydraw/ThemeCard.h"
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

// The card on the scratch view that still has to be scratched, if any.
ScratchCard* CardToScratch() {
    GGKPanel* panel = GGKPanel::sInstance;
    if (!panel || !panel->IsSpin() || !panel->scratchCard) return nullptr;
    ScratchCard* card = panel->scratchCard.get();
    return card->rewardCollected || !card->maskImage ? nullptr : card;
}

// Rows from the top of the cover to its bottom, each swept the other way
// from the last, kDragStep apart; the first point twice, so that the finger
// rests once and the first sweep is drawn as a stroke.
std::vector<engine::Vector2> ZigZag(engine::MaskedImage& cover) {
    auto* rect = cover.GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return {};
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    const engine::Vector2 low = canvas->CanvasToScreen({c[0].x, c[0].y}), high = canvas->CanvasToScreen({c[2].x, c[2].y});
    const float left = low.x + (high.x - low.x) * 0.08f, right = high.x - (high.x - low.x) * 0.08f;
    std::vector<engine::Vector2> path;
    for (int row = 0; row < LuckyDrawPlayer::kZigZagRows; ++row) {
        const float y = high.y - (high.y - low.y) * (0.5f + static_cast<float>(row)) / LuckyDrawPlayer::kZigZagRows;
        const bool rightward = row % 2 == 0;
        const float from = rightward ? left : right, to = rightward ? right : left;
        const int steps = std::max(1, static_cast<int>(std::abs(to - from) / LuckyDrawPlayer::kDragStep));
        for (int k = 0; k <= steps; ++k) {
            path.push_back({from + (to - from) * static_cast<float>(k) / static_cast<float>(steps), y});
            if (path.size() == 1) path.push_back(path.front());
        }
    }
    return path;
}

}  // namespace

void LuckyDrawPlayer::EndDrag() {
    if (!dragPath_.empty() && engine::Input::GetMouseButton(0)) engine::Input::PointerReleased(engine::Input::mousePosition());
    dragPath_.clear();
    dragStep_ = 0;
}

bool LuckyDrawPlayer::Scratch() {
    ScratchCard* card = CardToScratch();
    if (!card) {
        EndDrag();
        return false;
    }
    if (dragPath_.empty()) {
        dragPath_ = ZigZag(*card->maskImage);
        if (dragPath_.empty()) return false;
        dragStep_ = 0;
    }
    if (dragStep_ >= dragPath_.size()) {  // swept it all and still covered: another drag
        EndDrag();
        return true;
    }
    const engine::Vector2 p = dragPath_[dragStep_++];
    if (dragStep_ == 1)
        engine::Input::PointerPressed(p);
    else
        engine::Input::PointerMoved(p);
    return true;
}

void LuckyDrawPlayer::BeforeFrame(float dt) {
    if (!LuckyDrawMenu::sInstance) return;  // it plays the lucky draw only
    wait_ -= dt;
    // A card being scratched: the finger moves on every frame until it pays out.
    if (Scratch()) return;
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
    // A scratch card paid out and collected: back to the list.
    if (GGKPanel* panel = GGKPanel::sInstance; panel && panel->IsSpin()) return tap(panel->closeBtn.get());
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
    GGKPanel* panel = menu->ggkPanel.get();
    const LuckyDrawCtrl* ctrl = LuckyDrawCtrl::sInstance.get();
    if (!panel || !ctrl) {
        done_ = true;
        return;
    }
    if (Shown(panel->unlockPanel)) return tap(panel->unlockBtn.get());
    if (!ctrl->IsHasGGkAmount()) {
        done_ = true;
        return;
    }
    // The first card listed that can open (a card of no prize opens nothing).
    for (const auto& card : panel->cardList)
        if (card && card->gameObject().activeSelf() && card->rewardID >= 0)
            return tap(card->GetComponent<engine::Button>());
    done_ = true;
}
