/*
 * Writes the service's cash and coin balances into the two texts and animates collected prizes
 * towards them. UpdateGoldInfo does the writing, in Start, after a user-type change, and after a
 * good service reply that finds the SDK ready. FlyEffect clones the template and hands the copy to
 * the Fly sequence, which moves it frame by frame and destroys it on arrival. The flight is purely
 * visual and changes no balance.
 */
#include "luckydraw/LDMoneyPanel.h"

#include <cstdio>

#include "common/GameFlags.h"
#include "common/Log.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "services/CompanySDKInterfacesWindfall.h"
#include "services/WindfallHelper.h"
#include "services/WindfallSDK.h"
#include "ui/MoneyPanel.h"

LDMoneyPanel* LDMoneyPanel::sInstance = nullptr;

namespace {
engine::ProcessReset resetLDMoneyPanel([] { LDMoneyPanel::sInstance = nullptr; });

// The buffer holds 47 characters and the terminator. The largest float with two decimals and a
// minus sign takes 43, so GetMoneyStr's values are not cut.
std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
}  // namespace

void LDMoneyPanel::Awake() {
    userTypeChanged_ = GameFlags::UserTypeChanged.Subscribe([this] { UpdateABPlan(); });
}

void LDMoneyPanel::Start() {
    sInstance = this;
    // The reply may come after this scene has gone.
    WindfallSDK::Instance()->SetUpdateUserStaticAction([self = engine::Ref<LDMoneyPanel>(this)](bool ok) {
        if (self) self->UpdateValue(ok);
    });
    UpdateGoldInfo();
}

void LDMoneyPanel::OnDestroy() {
    if (sInstance == this) sInstance = nullptr;
}

// Both limits are exclusive: 999 gives "999.00", 10000 still gives "10000.0", and 12500 is divided
// to 12.5 and gives "12.50k".
std::string LDMoneyPanel::GetMoneyStr(float gold) {
    if (gold > 10000) return Fixed(gold / 1000.0, 2) + "k";
    if (gold > 999) return Fixed(gold, 1);
    return Fixed(gold, 2);
}

void LDMoneyPanel::UpdateGoldInfo() {
    WindfallSDK* sdk = WindfallSDK::Instance();
    if (moneyText) moneyText->text = WindfallHelper::GetMoneyFlag() + GetMoneyStr(sdk->GetCash());
    if (coinText) coinText->text = MoneyPanel::FormatN0(sdk->GetCoin());
}

void LDMoneyPanel::UpdateValue(bool bSuccess) {
    WindfallSDK* sdk = WindfallSDK::Instance();
    Log::print(bSuccess, "windfall update", sdk->GetCountry(), sdk->GetCurrencyFlag(), sdk->GetCash());
    if (!bSuccess) {
        Log::print("windfall not open");
        return;
    }
    if (CompanySDKInterfacesWindfall::IsSDKReady()) UpdateGoldInfo();
}

void LDMoneyPanel::OnOpenWindfall() {
    // Without a live menu there is no game to ask, so the page may open.
    if (LuckyDrawMenu::sInstance && LuckyDrawMenu::sInstance->IsInSpining()) return;
    if (CompanySDKInterfacesWindfall::IsSDKReady())
        WindfallSDK::Instance()->OpenDetail([] {});
    else
        Log::print("windfall not open");
}

void LDMoneyPanel::FlyEffect(engine::Vector3 startPosition, int type, float delay) {
    engine::Debug::Log("!!!!FlyEffect");
    if (!flyCloneEffect) return;
    engine::GameObject* effect =
        engine::Instantiate(flyCloneEffect, flyEffectParent ? &flyEffectParent->transform() : nullptr);
    effect->transform().SetLocalScale({1, 1, 1});
    effect->transform().SetLocalRotation(engine::Quaternion::identity());
    effect->SetActive(true);
    // The start is a world position, so it is set after the copy has its parent and the parent's
    // own offset does not shift it.
    effect->transform().SetPosition(startPosition);
    const engine::Ref<engine::Button>& target = type == 2 ? coinBtn : moneyBtn;
    // With no target button the effect's goal is its own start, so Fly finds a distance of 0 and
    // destroys the copy on its first pass.
    const engine::Vector3 to = target ? target->transform().position() : startPosition;
    StartSequence(Fly(effect, to, delay));
}

engine::Sequence LDMoneyPanel::Fly(engine::Ref<engine::GameObject> effect, engine::Vector3 target, float delay) {
    if (delay > 0) co_await engine::Wait(delay);
    // The reference is tested on every pass because the effect can be destroyed while the sequence
    // waits for a frame.
    while (effect) {
        engine::Transform& t = effect->transform();
        if (engine::Vector3::Distance(t.position(), target) <= kFlyArrive) {
            t.SetPosition(target);
            engine::Destroy(effect.get());
            break;
        }
        // Each step covers a tenth of what is left, so 100 units become 90, then 81, and the
        // effect slows as it nears. It would only creep towards the target without the landing
        // distance, which ends those 100 units after about 66 frames.
        t.SetPosition(engine::Vector3::Lerp(t.position(), target, kFlyLerp));
        co_await engine::NextFrame();
    }
}
