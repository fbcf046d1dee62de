#include "board/CoinManager.h"

#include "engine/ProcessReset.h"

CoinManager* CoinManager::sInstance = nullptr;

namespace {
engine::ProcessReset resetCoinManager([] { CoinManager::sInstance = nullptr; });
}

// The board manager registers itself once every board component has initialised.
void CoinManager::Start() { sInstance = this; }

void CoinManager::OnDestroy() {
    if (sInstance == this) sInstance = nullptr;
}

void CoinManager::ClearAll() {}
void CoinManager::ClearCoinObj() {}
void CoinManager::TryLoadPreCoins() {}
void CoinManager::EndClearAll() {}
void CoinManager::PopReward() {}
void CoinManager::AddNewFruit(int) {}
void CoinManager::AddSuperShake() {}
void CoinManager::TryGetReward() {}
