// The redeem panel: the player's way towards the three goals of the
// cash-reward service (its coins, cash in dollars, the 24 fruits), each with
// its progress and a button to the service's page or the fruit panel. Every
// button sends "push_cashout_click" first; the service's pages open only when
// it is ready, and ask it for fresh user information when they close.
//
//   redeemPanel->SetActive(true);
//   redeemPanel->GetComponent<RedeemPanel>()->UpdateUI();
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class MainMenu;

class RedeemPanel : public engine::Component {
public:
    static constexpr int kCoinGoal = 9000000;  // service coins
    static constexpr float kCashGoal = 20;     // US dollars
    static constexpr int kFruitGoal = 24;

    engine::Ref<engine::Button> closeBtn, coinBtn, cashBtn, luckyBtn, fruitBtn;
    engine::Ref<engine::Text> coinProgressText, cashProgressText, fruitProgressText;
    // The goals' bars, filled by the share reached: [0] coins, [1] cash, [2] fruits; each may be absent.
    std::array<engine::Ref<engine::Image>, 3> progressBars;
    engine::Ref<MainMenu> mainMenu;  // opens the fruit panel

    void Start() override;
    void UpdateUI();

    void OnOpenGiftCard();
    void OnOpenWindfall();
    void OnFakeOpenWindfall();
    void OnShowFruitView();
    void OnClosePanel();

    // The texts UpdateUI shows, for these balances.
    static std::string CoinProgress(int coins);
    static std::string CashProgress(float dollars);
    static std::string FruitProgress(int fruits);
};
