/*
 * Switches a page's play widgets between plays left and none left, and runs the countdown for the
 * second state. Missing widgets are skipped, so a page may fill in just part of the view.
 */
#include "luckydraw/DailyPlays.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "luckydata/LDDataCtrl.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (go) go->SetActive(show);
}
}  // namespace

void ShowDailyPlays(const DailyPlaysView& view, int rest, int perDay, bool watchAd, bool prizeReady) {
    const bool none = rest <= 0;
    if (view.useCountText) {
        view.useCountText->text = std::to_string(rest) + "/" + std::to_string(perDay);
        view.useCountText->gameObject().SetActive(!none);
    }
    if (view.nextTimeText) view.nextTimeText->gameObject().SetActive(none);
    Show(view.greyBtn, none);
    // With no plays left, the ad and free marks stay as they were.
    if (!none) {
        Show(view.watchAdText, watchAd);
        Show(view.freeText, !watchAd);
    }
    // Nothing to give today: the button stays inert and says so.
    Show(view.unavailableText, !prizeReady && !none);
    if (view.startGameBtn) view.startGameBtn->interactable = prizeReady;
}

engine::Sequence NextDayCountdown(engine::Ref<engine::Text> text, double every) {
    for (;;) {
        // LDDataCtrl::CheckRefreshDay raises this flag on a new day. Clearing it here keeps the
        // next countdown from ending at once.
        if (LDDataCtrl::s_IsCheckRefresh) {
            LDDataCtrl::s_IsCheckRefresh = false;
            break;
        }
        if (text) text->text = LDDataCtrl::GetLeftTimeStr();
        co_await engine::Wait(every);
    }
}
