// The lucky-draw scene's money bar: the cash and the service coins that the
// cash-reward service holds for the player (its cached balances, never the
// game's own), each on a button that opens the service's page. It takes the
// service's standing listener when it starts, so every user-info reply
// refreshes it, and flies a collected prize's effect to its balance.
//
//   LDMoneyPanel::sInstance->FlyEffect(okButtonPosition, rewardType, 0);
//   std::string text = LDMoneyPanel::GetMoneyStr(12500);   // "12.50k"
#pragma once

#include <string>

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

class LDMoneyPanel : public engine::Component {
public:
    static constexpr float kFlyLerp = 0.1f;     // share of the way the effect covers each frame
    static constexpr float kFlyArrive = 0.1f;   // units from the target at which it lands

    static LDMoneyPanel* sInstance;

    engine::Ref<engine::Text> moneyText, coinText;
    engine::Ref<engine::Button> moneyBtn, coinBtn;  // also the fly effect's targets: cash, coins
    engine::Template flyCloneEffect;                // the flying effect
    engine::Ref<engine::GameObject> flyEffectParent;  // where its copies are made

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateGoldInfo();
    void UpdateABPlan() { UpdateGoldInfo(); }
    // The service's standing listener: refreshes the balances after a good reply.
    void UpdateValue(bool bSuccess);
    // Above 10000: thousands with two decimals and "k"; above 999 one
    // decimal; else two decimals.
    static std::string GetMoneyStr(float gold);
    // Opens the service's page unless a game is busy or the service is not ready.
    void OnOpenWindfall();
    // A copy of the effect from startPosition (world) to the coin button
    // (type 2) or the cash button (any other), after `delay` seconds.
    void FlyEffect(engine::Vector3 startPosition, int type, float delay);

private:
    engine::Sequence Fly(engine::Ref<engine::GameObject> effect, engine::Vector3 target, float delay);

    engine::Subscription userTypeChanged_;
};
