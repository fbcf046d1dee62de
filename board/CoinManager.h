// The board manager of the loaded board scene: the one component through
// which the economy reaches the board. Other parts call it through
// sInstance, which is null while no board scene is loaded, and skip the call
// then:
//
//   if (CoinManager::sInstance) CoinManager::sInstance->PopReward();
//
// Only the registration and the operations the economy calls exist so far;
// their bodies are empty until the board is built.
#pragma once

#include "engine/Component.h"

class CoinManager : public engine::Component {
public:
    static CoinManager* sInstance;  // the board manager of the loaded board scene, or null

    void Start() override;
    void OnDestroy() override;

    void ClearAll();         // begins the clean court; the board fills it in
    void ClearCoinObj();     // destroys every piece on the board; the board fills it in
    void TryLoadPreCoins();  // lays a pre-coin layout on an empty store; the board fills it in
    void EndClearAll();      // ends the clean court; the board fills it in
    void PopReward();        // pops the waiting slot prize pieces; the board fills it in
    void AddNewFruit(int fruitID);  // drops a fruit piece; the board fills it in
    void AddSuperShake();    // drops the super-shake piece; the board fills it in
    void TryGetReward();     // drains the cash-reward queue; the board fills it in
};
