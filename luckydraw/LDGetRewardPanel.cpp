/*
 * Presents a won prize, counts it and passes it to the grant call, then sends it flying to the
 * money bar when OK is pressed. ShowReward keeps the prize's type in rewardType because OnClickOk
 * needs it later to pick the flight's target. The grant's answer arrives separately through
 * OnLaunchBack and does not wait for the click.
 */
#include "luckydraw/LDGetRewardPanel.h"

#include "common/Log.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/ui/Button.h"
#include "luckydraw/DigitSpr.h"
#include "services/LuckyDrawGrant.h"
#include "luckydraw/LDMoneyPanel.h"
#include "luckydraw/LuckyDrawStats.h"
#include "services/WindfallSDK.h"
#include "ui/NetErrorPanel.h"

LDGetRewardPanel* LDGetRewardPanel::sInstance = nullptr;

namespace {
engine::ProcessReset resetLDGetRewardPanel([] { LDGetRewardPanel::sInstance = nullptr; });

void Show(const engine::Ref<engine::GameObject>& part, bool show) {
    if (part) part->SetActive(show);
}
}  // namespace

void LDGetRewardPanel::Awake() {
    sInstance = this;
    if (okBtn) okBtn->onClick.AddListener([this] { OnClickOk(); });
}

void LDGetRewardPanel::OnDestroy() {
    // A newer panel may already have put itself in sInstance, so an old one clears the pointer
    // only if it is still its own.
    if (sInstance == this) sInstance = nullptr;
}

bool LDGetRewardPanel::IsShown() const { return mainObj && mainObj->activeSelf(); }

void LDGetRewardPanel::ShowReward(int rewardID, int type, float value) {
    Show(mainObj, true);
    if (mainAni) {
        mainAni->SetEnabled(true);
        mainAni->Rebind();
        mainAni->Play("GetReward");
    }
    // Both parts go off first, so the part left on by an earlier prize cannot show beside the new
    // one.
    Show(moneyPart, false);
    Show(coinPart, false);
    rewardType = type;
    if (type == 1) {
        Show(moneyPart, true);
        if (moneyDigit) moneyDigit->SetNumber(value);
    } else {
        Show(coinPart, true);
        // The cast cuts towards zero, so 5000.9 is shown as 5000.
        if (coinDigit) coinDigit->SetNumber(static_cast<int>(value));
    }
    Log::printc("ldreward get", rewardID);
    // A reward ID not seen before gets an entry at zero here, so its first prize makes the count
    // 1.
    LuckyDrawStats::Get().prizes[rewardID] += 1;
    ReportPrize(rewardID);
}

void LDGetRewardPanel::ReportPrize(int rewardID) {
    // Counted and queued in this frame, committed together; reported at most
    // once, in a later frame. The answer may come after this scene has gone.
    LuckyDrawGrant::Grant(rewardID, [self = engine::Ref<LDGetRewardPanel>(this)](bool ok) {
        if (self) self->OnLaunchBack(ok);
    });
}

void LDGetRewardPanel::OnLaunchBack(bool bSuccess) {
    Log::print("ldreward success", bSuccess);
    if (!bSuccess) NetErrorPanel::ShowPanel();
}

void LDGetRewardPanel::OnClickOk() {
    Show(mainObj, false);
    WindfallSDK::Instance()->UpdateUserInfo(nullptr);
    if (LDMoneyPanel::sInstance && okBtn)
        LDMoneyPanel::sInstance->FlyEffect(okBtn->transform().position(), rewardType, 0);
}
