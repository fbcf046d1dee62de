/*
 * Holds the shop's offer list and reads an offer's four amounts by reward index. GetRewardAmount
 * alone maps an index to a field; the other two methods loop over it.
 */
#include "economy/CShopItemData.h"

#include "engine/ProcessReset.h"

std::vector<CShopItemData> CShopItemData::shopItemDataList;

namespace {
engine::ProcessReset resetShopItems([] { CShopItemData::shopItemDataList.clear(); });
// Must match the cases of GetRewardAmount: a fifth case would be skipped by both loops until this
// is raised.
constexpr int kRewardKinds = 4;
}  // namespace

int CShopItemData::GetRewardAmount(int rewardType) const {
    switch (rewardType) {
        case 0: return wallAmount;
        case 1: return shakeAmount;
        case 2: return lhjAmount;
        case 3: return coinAmount;
        default: return 0;
    }
}

// An offer with 2 shake items and 500 coins gives 1. As 0 means either wall items or nothing at
// all, GetRewardTypeAmount is needed to tell these apart.
int CShopItemData::GetRewardType() const {
    for (int kind = 0; kind < kRewardKinds; ++kind)
        if (GetRewardAmount(kind) > 0) return kind;
    return 0;
}

int CShopItemData::GetRewardTypeAmount() const {
    int count = 0;
    for (int kind = 0; kind < kRewardKinds; ++kind)
        if (GetRewardAmount(kind) > 0) ++count;
    return count;
}
