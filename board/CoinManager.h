// The board manager of the loaded board scene: the one component through
// which the economy reaches the board. Other parts call it through
// sInstance, which is null while no board scene is loaded, and skip the call
// then:
//
//   if (CoinManager::sInstance) CoinManager::sInstance->PopReward();
//
// Only the registration, the HUD reference and the operations the economy
// and the HUD call exist so far; until the board is built they do at most
// their economy and HUD part.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class MainMenu;

class CoinManager : public engine::Component {
public:
    static CoinManager* sInstance;  // the board manager of the loaded board scene, or null

    engine::Ref<MainMenu> mainMenu;  // the board HUD

    void Start() override;
    void OnDestroy() override;

    void ClearAll();         // begins the clean court (sets the clearing flag); the board sweeps
    void ClearCoinObj();     // destroys every piece on the board; the board fills it in
    void TryLoadPreCoins();  // lays a pre-coin layout on an empty store; the board fills it in
    void EndClearAll();      // ends the clean court: the next slot chance may spin
    void PopReward();        // pops the waiting slot prize pieces; with none, the next slot chance spins
    void AddNewFruit(int fruitID);  // drops a fruit piece; the board fills it in
    void AddSuperShake();    // drops the super-shake piece (its whistle so far); the board fills it in
    void TryGetReward();     // drains the cash-reward queue; the board fills it in
    void ShowJacketPotAni(); // the jackpot's board animation; the board fills it in
    void ShowBarAni();       // the BAR prize's board animation; the board fills it in
};
