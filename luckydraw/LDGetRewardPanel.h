// The lucky-draw reward panel: shows a prize in money or coin digits and
// reports it to the cash-reward service, which grants it on its side (the
// game never adds a lucky-draw prize to a balance itself). The grant is
// counted against its pool before the report goes out, so the service never
// pays more than the pool counts; a failed grant shows the network-error
// panel and stays counted. Collecting refreshes the service's balances and
// flies the prize to the money bar.
//
//   LDGetRewardPanel::sInstance->ShowReward(37, 2, 5000);   // 5,000 coins
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine
class DigitSpr;

class LDGetRewardPanel : public engine::Component {
public:
    static LDGetRewardPanel* sInstance;

    engine::Ref<engine::GameObject> mainObj;              // the panel
    engine::Ref<engine::GameObject> moneyPart, coinPart;  // the cash and the coin presentations
    engine::Ref<DigitSpr> moneyDigit, coinDigit;
    engine::Ref<engine::Animator> mainAni;                // state "GetReward"
    engine::Ref<engine::Button> okBtn;
    int rewardType = 1;  // of the prize on show: 1 cash, 2 coins

    void Awake() override;
    void OnDestroy() override;

    // type 1 shows value in money digits, any other type in coin digits
    // (fraction dropped); the prize is counted and reported.
    void ShowReward(int rewardID, int type, float value);
    void OnClickOk();
    // The service's answer; the reward it names is not used.
    void OnLaunchBack(bool bSuccess);
    bool IsShown() const;

private:
    // The grant counted against its pool and its report queued (LuckyDrawGrant).
    void ReportPrize(int rewardID);
};
