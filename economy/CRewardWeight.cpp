#include "economy/CRewardWeight.h"

#include "economy/CoinCtrl.h"

namespace {
const CoinType* Kind(int coinID) {
    if (!CoinCtrl::sInstance) return nullptr;
    const auto& dict = CoinCtrl::sInstance->coinDict;
    auto it = dict.find(coinID);
    return it == dict.end() ? nullptr : &it->second;
}
}  // namespace

int CRewardWeight::GetWeight() const {
    const CoinType* kind = Kind(coinID);
    return kind && kind->IsCanUse() ? weight : 0;
}

int CRewardWeight::GetRewardAmount() const {
    const CoinType* kind = Kind(coinID);
    return kind ? kind->GetRewardAmount() : 0;
}

int CRewardWeight::GetCoinType() const {
    const CoinType* kind = Kind(coinID);
    return kind ? kind->type : 2;
}
