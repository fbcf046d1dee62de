// The shop page: twelve offers in a fixed order, each an entry with its
// contents, price and buy buttons (bundles with their sale percentage and
// pre-sale price). A buy button goes through the purchase step; a paid
// offer is granted without touching the live timed offer.
//
//   bigShopPanel->SetActive(true);
//   bigShopPanel->GetComponent<BigShopPanel>()->UpdateUI();
//
// Entries are made from two templates, each carrying a GameObjContainer:
//   small (items 1-3): 0-3 the reward amounts, 4 the price, 5 and 6 buy buttons;
//   big (4 and up):    0-3 the reward amounts, 4 the sale, 5 the price,
//                      6 the pre-sale price, 7 a grid, 8 and 9 buy buttons.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class BigShopPanel : public engine::Component {
public:
    static constexpr std::array<int, 12> showID = {4, 5, 10, 7, 11, 8, 12, 6, 9, 1, 2, 3};

    engine::Template bigSellItem, smallSellItem;      // the entries' templates
    engine::Ref<engine::GameObject> sellItemParent;   // where the entries go
    engine::Ref<engine::Button> closeBtn;

    void Awake() override;
    void Start() override;
    void UpdateUI();
    // A buy button of the entry of buyID: the purchase step.
    void OnBuy(int buyID);
    // The success step: the grant (tabId "5"), then the page hides.
    void OnBuySuccessNormal(int buyID);
    void OnClose();

    const std::vector<engine::Ref<engine::GameObject>>& entries() const { return sellItemList; }

private:
    void Fill(engine::GameObject& entry, int buyID);
    std::vector<engine::Ref<engine::GameObject>> sellItemList;
};
