/*
 * Answers a weight row's questions by looking up its coin type in the controller and asking that
 * type. The short overloads collect the rewards held on the court at each call, so a loop over
 * many rows should collect them once and pass them in.
 */
#include "economy/CRewardWeight.h"

#include "economy/CoinCtrl.h"

namespace {
// Returns a pointer into coinDict, valid while that entry exists, or null for an unknown ID, which
// each caller turns into its own default.
const CoinType* Kind(const CoinCtrl& coins, int coinID) {
    auto it = coins.coinDict.find(coinID);
    return it == coins.coinDict.end() ? nullptr : &it->second;
}
}  // namespace

int CRewardWeight::GetWeight(const CoinCtrl& coins) const { return GetWeight(coins, coins.RewardsHeld()); }

int CRewardWeight::GetRewardAmount(const CoinCtrl& coins) const { return GetRewardAmount(coins, coins.RewardsHeld()); }

int CRewardWeight::GetWeight(const CoinCtrl& coins, const std::vector<int>& held) const {
    const CoinType* kind = Kind(coins, coinID);
    return kind && kind->IsCanUse(held) ? weight : 0;
}

int CRewardWeight::GetRewardAmount(const CoinCtrl& coins, const std::vector<int>& held) const {
    const CoinType* kind = Kind(coins, coinID);
    return kind ? kind->GetRewardAmount(held) : 0;
}

int CRewardWeight::GetCoinType(const CoinCtrl& coins) const {
    const CoinType* kind = Kind(coins, coinID);
    return kind ? kind->type : 2;
}
