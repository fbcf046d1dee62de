// The board's HUD, as far as the board needs it so far. PLACEHOLDER: the
// panels, texts and the board slot machine come with the HUD; until then each
// operation the board calls exists here and does at most its economy part.
// The board reaches it through CoinManager::mainMenu and tests for absence:
//
//   if (auto* menu = coinManager->mainMenu.get()) menu->UpdateUI();
#pragma once

#include "engine/Component.h"

class MainMenu : public engine::Component {
public:
    // PLACEHOLDER: the coin and chance texts and the free coins.
    void UpdateUI() {}
    // One more slot chance (the economy part only, for now), then StartLHJGame().
    void AddLhjCount();
    // PLACEHOLDER: plays a waiting slot chance on the board slot machine.
    void StartLHJGame() {}
    // PLACEHOLDER: no HUD panel exists yet, so none is open.
    bool IsShowedPanel() const { return false; }
    // PLACEHOLDER: the floating "+" label of a collected reward.
    void PlayAddCountAni(int /*type*/, float /*value*/) {}
    // PLACEHOLDER: the remaining-prize counter while slot prizes pop.
    void PlayRestCoinAni(int /*type*/, int /*amount*/) {}
    // PLACEHOLDER panels.
    void OpenBuyCoinPanel() {}
    void ShowLDRecommendPanel() {}
    void ShowRamdomShopItem(int /*type*/) {}
    void ShowSuperShakeReward() {}
};
