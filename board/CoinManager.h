// The board manager: the one component of the board scene that holds the
// others (store, spawner, pusher, walls, collect box, effects, HUD), starts
// the board, runs the clean court after a jackpot, pops slot winnings onto
// the board, drains the queue of cash-reward IDs and shows the short board
// animations. It acts on the economy's events (EconomyEvents) while it lives
// and tells the HUD through BoardEvents; board parts reach it through
// sInstance, null while no board scene is loaded:
//
//   if (CoinManager::sInstance) CoinManager::sInstance->ShowBarAni();
//
// Start-up (its Start, once every board component has woken): register,
// count and drop a reward an earlier run reported but did not count, restore
// the saved heap, lay a pre-coin layout on an empty store, set the walls,
// resume an interrupted clean court (2 s later) and pending pops.
// Every reference may be absent; calls through it are then skipped.
//
// The drain reports one queued reward ID at a time at the start of a frame,
// where everything credited before is committed, after committing the mark
// that it was sent; while the store cannot save it reports nothing, and no
// tap may spend a coin (CanSpawnCoin).
#pragma once

#include <vector>

#include "economy/BoardPace.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
}
class SaveManager;
class EffectsManager;
class CoinSpawner;
class Pusher;
class Bumpers;
class CollectBoxCtrl;

class CoinManager : public engine::Component {
public:
    static CoinManager* sInstance;  // the board manager of the loaded board scene, or null
    static constexpr float rewardWaitTime = BoardPace::kRewardWaitTime;  // seconds between two drained cash-reward IDs

    engine::Ref<SaveManager> saveManager;
    engine::Ref<EffectsManager> effectsManager;
    engine::Ref<CoinSpawner> coinSpawner;
    engine::Ref<Pusher> pushBar;
    engine::Ref<Bumpers> bumperWall;
    engine::Ref<CollectBoxCtrl> collectBox;
    engine::Ref<engine::GameObject> coinPlayField;           // parent of every piece on the board
    std::vector<engine::Ref<engine::GameObject>> preCoinTable;  // CreatePreCoins layouts: children mark coins
    engine::Ref<engine::GameObject> fruitAni, sweetAni, prizeAni, jacketPotAni, barAni;  // each may be absent
    // Piece templates: entry k is coin ID k + 1 (coins 1-9, fruits 10-33, the
    // super shake 34); entries 0-2 are also the scales of sizes 1-3.
    std::vector<engine::Template> coinTemplates;
    engine::SequenceHandle PopRewardTimer;          // the running pop sequence
    engine::SequenceHandle GetWindfallRewardTimer;  // the running cash-reward drain

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A tap may spend a coin: the board has started (its saved heap is back
    // and the spawner can drop), the balance is above 0 and no panel is open.
    bool CanSpawnCoin() const;
    void RemoveCoin();
    void ClearAll();
    void EndClearAll();
    void ClearCoinObj();
    void TryLoadPreCoins();
    void InitItems();
    void PopReward();
    void ClearRewardTimer();
    void AddNewFruit(int fruitID);
    void AddSuperShake();
    void StartLHJ();
    void TryGetReward();
    void OnLaunchBack(bool bSuccess);
    void CreatePreCoins();

    void ShowFruitAni();
    void ShowSweetAni();
    void ShowSweetAni2();
    void ShowPrizeAni();
    void ShowJacketPotAni();
    void ShowBarAni();
    void HideFruitAni();
    void HideSweetAni();
    void HidePrizeAni();
    void HideJacketPotAni();
    void HideBarAni();

private:
    // The economy's events, acted on while the board lives.
    std::vector<engine::Subscription> economyEvents_;

    engine::Sequence IPopReward();
    engine::Sequence IGetRewardTimer();
    // Shows an animation object and calls `hide` `hideAfter` seconds later; nothing when absent.
    void ShowAni(const engine::Ref<engine::GameObject>& ani, float hideAfter, void (CoinManager::*hide)());
    static void Hide(const engine::Ref<engine::GameObject>& ani);
};
