// The button at the board's left edge that advertises the live timed offer
// on plan B: its decoration (by how many kinds of reward the offer holds),
// price, sale percentage and countdown. It appears when an offer is live and
// disappears when the countdown reaches 0 or the offer is bought; a click
// opens the offer in the shop's pop-up.
//
//   leftBtn->TryShowBuyItem(false);   // the menu forwards it after each slot reward
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine
class MainMenu;

class ShopLeftBtn : public engine::Component {
public:
    static constexpr double kCountdownInterval = 0.3;

    std::vector<engine::Ref<engine::GameObject>> showParts;  // decorations for 2, 3, 4 kinds of reward
    engine::Ref<engine::Animator> mainAni;  // "leftShopBtn_Appear", "leftShopBtn_Disappear"
    engine::Ref<engine::Text> restTimeText, priceText, saleText;
    engine::Ref<engine::Button> button;
    engine::Ref<MainMenu> mainMenu;  // opens the offer

    int itemID = 0;
    bool isShowBtn = false;

    void Start() override;
    void TryShowBuyItem(bool bForce);
    void ShowItems(bool bForce);
    void HideBtn();
    void OnClick();
    static std::string GetLeftTimeStr(int restSecond);

private:
    engine::Sequence PassTime();
    engine::SequenceHandle passTimeTimer;
};
