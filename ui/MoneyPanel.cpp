/*
 * Keeps two balance texts in step with WindfallSDK and flies pooled icons towards them. A
 * collected reward piece reaches FlyEffect, which gets an idle object from GetEffect, places it
 * and starts the Flight sequence on it. Flight moves it frame by frame and deactivates it on
 * arrival, and being inactive is what marks a pooled object as free. The static effectObjCount,
 * raised and lowered by Flight, limits how many fly together.
 */
#include "ui/MoneyPanel.h"

#include <cmath>
#include <cstdio>

#include "board/BoardEvents.h"
#include "common/AudioManager.h"
#include "common/GameFlags.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/CompanySDKInterfacesWindfall.h"
#include "services/WindfallSDK.h"

MoneyPanel* MoneyPanel::s_Instance = nullptr;
int MoneyPanel::effectObjCount = 0;

namespace {
engine::ProcessReset resetMoneyPanel([] {
    MoneyPanel::s_Instance = nullptr;
    MoneyPanel::effectObjCount = 0;
});

std::string TwoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}
}  // namespace

std::string MoneyPanel::GetMoneyStr(float gold) {
    // The test is strict: 10000 prints as "10000", while 12500 prints as "12.50k".
    if (gold > 10000) return TwoDecimals(static_cast<double>(gold) / 1000) + "k";
    if (gold != std::floor(gold)) return TwoDecimals(gold);
    return std::to_string(static_cast<long long>(gold));
}

std::string MoneyPanel::FormatN0(int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits left, this one included, are a multiple of three: for
        // 1234567 at i = 1 (6 left) and i = 4 (3 left). The i > 0 test keeps 123456 from starting
        // with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

void MoneyPanel::Awake() {
    subscriptions_.push_back(
        BoardEvents::RewardPieceCollected.Subscribe([this](int type, float /*value*/) { FlyEffect(type, 0); }));
    subscriptions_.push_back(GameFlags::UserTypeChanged.Subscribe([this] { UpdateUserType(); }));
}

void MoneyPanel::Start() {
    s_Instance = this;
    effectObjCount = 0;
    // The service keeps this listener, so it holds a Ref and tests it instead of using a bare this
    // that may be gone by the time of the call.
    WindfallSDK::Instance()->SetUpdateUserStaticAction([self = engine::Ref<MoneyPanel>(this)](bool ok) {
        if (self) self->UpdateValue(ok);
    });
    UpdateGoldInfo();
    UpdateUserType();
}

void MoneyPanel::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void MoneyPanel::UpdateGoldInfo() {
    WindfallSDK* sdk = WindfallSDK::Instance();
    if (cashText) cashText->text = sdk->GetCurrencyFlag() + GetMoneyStr(sdk->GetCash());
    if (coinText) coinText->text = FormatN0(sdk->GetCoin());
}

void MoneyPanel::UpdateValue(bool bSuccess) {
    if (!bSuccess) {
        Log::print("windfall not open");
        return;
    }
    if (CompanySDKInterfacesWindfall::IsSDKReady()) UpdateGoldInfo();
}

void MoneyPanel::UpdateUserType() {
    const bool money = GameFlags::IsMoneyModel();
    if (coinBtn) coinBtn->gameObject().SetActive(money);
    if (cashBtn) cashBtn->gameObject().SetActive(money);
}

void MoneyPanel::OnOpenWindfall() {
    if (!CompanySDKInterfacesWindfall::IsSDKReady()) {
        Log::print("windfall not open");
        return;
    }
    Log::print("windfall open");
    WindfallSDK::Instance()->OpenDetail([] { WindfallSDK::Instance()->UpdateUserInfo(nullptr); });
}

void MoneyPanel::FlyEffect(int type, float delay) {
    FlyEffect(startTrans ? startTrans->transform().position() : engine::Vector3{}, type, delay);
}

void MoneyPanel::FlyEffect(engine::Vector3 startPosition, int type, float delay) {
    // The coin template is required for every type, because GetEffect falls back to it when the
    // cash template is unset.
    if (!flyCloneEffect || effectObjCount >= kMaxFlying) return;
    engine::GameObject* effect = GetEffect(type);
    if (!effect) return;
    if (flyEffectParent) effect->transform().SetParent(&flyEffectParent->transform(), false);
    effect->transform().SetLocalScale(engine::Vector3::one());
    effect->transform().SetLocalRotation(engine::Quaternion::identity());
    // Activating the object before the sequence starts takes it out of the idle ones, so another
    // FlyEffect during the delay cannot pick it too.
    effect->SetActive(true);
    const engine::Ref<engine::GameObject>& target = type == 2 ? coinBtnPos : cashBtnPos;
    const engine::Vector3 to = target ? target->transform().position() : engine::Vector3{};
    // Depth comes from the target, so the icon flies in the target's plane and only x and y are
    // left to cover.
    effect->transform().SetPosition({startPosition.x, startPosition.y, to.z});
    Log::print("effectObjCount", effectObjCount);
    StartSequence(Flight(effect, to, delay));
}

engine::GameObject* MoneyPanel::GetEffect(int type) {
    std::vector<engine::Ref<engine::GameObject>>& pool = type == 2 ? cachePool1 : cachePool2;
    for (const engine::Ref<engine::GameObject>& e : pool)
        if (e && !e->activeSelf()) return e.get();
    // At size 20 the test still passes and a 21st effect is made; at 21 the caller gets null and
    // drops the effect. Entries are not removed, so one whose object is gone still counts.
    if (static_cast<int>(pool.size()) > MaxCatchPoolAmount) return nullptr;
    const engine::Template& look = type == 2 || !flyCloneEffect2 ? flyCloneEffect : flyCloneEffect2;
    engine::GameObject* effect =
        engine::Instantiate(look, flyEffectParent ? &flyEffectParent->transform() : nullptr);
    pool.push_back(effect);
    return effect;
}

engine::Sequence MoneyPanel::Flight(engine::Ref<engine::GameObject> effect, engine::Vector3 target, float delay) {
    ++effectObjCount;
    if (delay > 0) co_await engine::Wait(delay);
    AudioManager::PlaySoundStatic("add");
    // Each frame covers 8% of the remaining distance, so the icon slows as it nears: from 1 unit
    // away it goes to 0.92, then 0.8464, and is within 0.05 after 36 steps. The steps are per
    // frame, not per second. If the object is destroyed on the way, the Ref tests false and the
    // loop ends, still reaching the decrement below.
    while (effect) {
        const engine::Vector3 at = effect->transform().position();
        if (engine::Vector3::Distance(at, target) > kArrivedDistance) {
            effect->transform().SetPosition(engine::Vector3::Lerp(at, target, kFlyLerp));
            co_await engine::NextFrame();
            continue;
        }
        effect->transform().SetPosition(target);
        effect->SetActive(false);
        break;
    }
    --effectObjCount;
}
