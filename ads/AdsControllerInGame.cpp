/*
 * Limits how often a scene switch may bring up an ad. The static entry point forwards to the live
 * AdCtrl, whose inherited member checks the money flag and the clock before it calls the virtual
 * show methods. The time of the last attempt is static, so it is shared by all controllers.
 */
#include "ads/AdsControllerInGame.h"

#include "ads/AdCtrl.h"
#include "common/GameFlags.h"
#include "engine/ProcessReset.h"
#include "platform/Platform.h"

int64_t AdsControllerInGame::cdTime = 60;
int64_t AdsControllerInGame::lastAdsShowTime = -1;

namespace {
engine::ProcessReset resetAdsControllerInGame([] {
    AdsControllerInGame::cdTime = 60;
    AdsControllerInGame::lastAdsShowTime = -1;
});
}  // namespace

int64_t AdsControllerInGame::GetTimestamp() { return platform::Device().UnixMs(); }

void AdsControllerInGame::OnGameBegin() { lastAdsShowTime = GetTimestamp() / 1000; }

bool AdsControllerInGame::HandleAdInWinDialog(std::function<void()> finish) {
    AdCtrl* controller = AdCtrl::instance();
    return controller && controller->HandleAdInWinDialogHere(std::move(finish));
}

bool AdsControllerInGame::HandleAdInWinDialogHere(std::function<void()> finish) {
    if (!GameFlags::IsMoneyModel()) return false;
    const int64_t now = GetTimestamp() / 1000;
    // Both sides are whole seconds: with cdTime 60 and an attempt at 1000, 1059 is refused and
    // 1060 goes through.
    if (now - lastAdsShowTime < cdTime) return false;
    if (IsDynamicAdValid()) {
        ShowDynamicAd(std::move(finish));
        lastAdsShowTime = now;
        return true;
    }
    // A static ad restarts the window too, but the result stays false, as finish is not handed on.
    if (IsStaticAdValid()) {
        ShowStaticAd();
        lastAdsShowTime = now;
    }
    return false;
}
