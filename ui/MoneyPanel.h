// The money strip on the board's HUD: the player's cash at the cash-reward
// service (currency sign and GetMoneyStr) and the service's coins ("N0"),
// both shown to money users only, refreshed whenever the service reports
// new user information; and the fly effect, an icon that travels from the
// board to the coin or cash display when a reward piece is collected.
//
// It listens while it lives: to BoardEvents::RewardPieceCollected (a fly
// effect of the reward's type) and to GameFlags::UserTypeChanged
// (UpdateUserType). At start it hands its refresh to the service as the
// standing user-information listener.
//
//   MoneyPanel::GetMoneyStr(12345);   // "12.35k"
//   MoneyPanel::FormatN0(1234567);    // "1,234,567"
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/Template.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class MoneyPanel : public engine::Component {
public:
    static constexpr int MaxCatchPoolAmount = 20;  // a pool grows past this by one effect at most
    static constexpr int kMaxFlying = 20;          // effects in the air at once
    static constexpr float kFlyLerp = 0.08f;       // share of the way to the target covered each frame
    static constexpr float kArrivedDistance = 0.05f;  // canvas units: closer than this lands on the target

    static MoneyPanel* s_Instance;
    static int effectObjCount;  // effects flying now, across the process; 0 when a panel starts

    engine::Ref<engine::Text> coinText, cashText;
    engine::Ref<engine::Button> coinBtn, cashBtn;   // the two displays, shown to money users
    engine::Template flyCloneEffect;                // flies to the coin display (type 2)
    engine::Template flyCloneEffect2;               // flies to the cash display (any other type)
    engine::Ref<engine::GameObject> flyEffectParent;  // where the effects fly, under the HUD
    engine::Ref<engine::GameObject> coinBtnPos, cashBtnPos;  // the effects' targets
    engine::Ref<engine::GameObject> startTrans;     // where an effect starts by default

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateGoldInfo();
    // The service's user-information listener.
    void UpdateValue(bool bSuccess);
    // The displays for money users only.
    void UpdateUserType();
    // Opens the service's detail page when it is ready; the displays' buttons call it.
    void OnOpenWindfall();

    void FlyEffect(int type, float delay);
    void FlyEffect(engine::Vector3 startPosition, int type, float delay);

    // Above 10 000: thousands with two decimals and "k"; with a fraction: two
    // decimals; a whole number as it is.
    static std::string GetMoneyStr(float gold);
    // Whole number with "," between groups of three digits.
    static std::string FormatN0(int64_t value);

    const std::vector<engine::Ref<engine::GameObject>>& pool(int type) const { return type == 2 ? cachePool1 : cachePool2; }

private:
    engine::GameObject* GetEffect(int type);
    engine::Sequence Flight(engine::Ref<engine::GameObject> effect, engine::Vector3 target, float delay);

    std::vector<engine::Ref<engine::GameObject>> cachePool1;  // coin effects
    std::vector<engine::Ref<engine::GameObject>> cachePool2;  // cash effects
    std::vector<engine::Subscription> subscriptions_;
};
