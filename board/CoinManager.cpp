#include "board/CoinManager.h"

#include "economy/CoinCtrl.h"
#include "engine/ProcessReset.h"
#include "ui/AudioManager.h"
#include "ui/MainMenu.h"

CoinManager* CoinManager::sInstance = nullptr;

namespace {
engine::ProcessReset resetCoinManager([] { CoinManager::sInstance = nullptr; });
}

// The board manager registers itself once every board component has initialised.
void CoinManager::Start() { sInstance = this; }

void CoinManager::OnDestroy() {
    if (sInstance == this) sInstance = nullptr;
}

void CoinManager::ClearAll() {
    if (CoinCtrl::sInstance) CoinCtrl::sInstance->StartClearCourt();
}
void CoinManager::ClearCoinObj() {}
void CoinManager::TryLoadPreCoins() {}
void CoinManager::EndClearAll() {
    if (mainMenu) mainMenu->StartLHJGame();
}
void CoinManager::PopReward() {
    CoinCtrl* coins = CoinCtrl::sInstance;
    if (!coins || coins->IsClearingCourt() || coins->lhjPopCashAmount > 0 || coins->lhjPopCoinAmount > 0) return;
    if (mainMenu) mainMenu->StartLHJGame();
}
void CoinManager::AddNewFruit(int) {}
void CoinManager::AddSuperShake() { AudioManager::PlaySoundStatic("BombWhistle"); }
void CoinManager::TryGetReward() {}
void CoinManager::ShowJacketPotAni() {}
void CoinManager::ShowBarAni() {}
