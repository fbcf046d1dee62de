/*
 * Keeps the loaded shop offer states in one static list, finds a state by its position and draws
 * an offer from it; a process reset empties the list.
 */
#include "economy/CShopItemState.h"

#include "engine/Debug.h"
#include "engine/ProcessReset.h"
#include "engine/Random.h"

std::vector<CShopItemState> CShopItemState::shopItemStateList;

namespace {
engine::ProcessReset resetShopStates([] { CShopItemState::shopItemStateList.clear(); });
}

int CShopItemState::GetRandomShopItem() const {
    if (buyItemList.empty()) return 0;
    return buyItemList[engine::Random::Range(0, static_cast<int>(buyItemList.size()))];
}

const CShopItemState* CShopItemState::GetStateObj(int stateID) {
    if (shopItemStateList.empty()) return nullptr;
    if (stateID < 1 || stateID > static_cast<int>(shopItemStateList.size())) {
        engine::Debug::LogError("getstateError");
        return &shopItemStateList.front();
    }
    // With three rows loaded, IDs 1 to 3 give indexes 0 to 2.
    return &shopItemStateList[stateID - 1];
}
