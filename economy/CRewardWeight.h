// One row of a weight table (tap, slot coin prize, slot cash prize, court
// refill, shake): a coin kind and its relative weight. The weight counts only
// while the kind can still carry a reward, so a kind whose pools are spent is
// never drawn.
//
//   std::vector<int> weights;
//   for (const CRewardWeight& row : list) weights.push_back(row.GetWeight(coins));
//   int coinID = list[CoinCtrl::GetRandomIndex(weights)].coinID;
#pragma once

#include <vector>

class CoinCtrl;

// Each question takes the economy controller whose coin types and court it asks about.
struct CRewardWeight {
    int coinID = 0;  // a coin-type id
    int weight = 0;  // relative weight, 0 or more

    // `weight` when the coin type exists and IsCanUse(), else 0.
    int GetWeight(const CoinCtrl& coins) const;
    // The coin type's GetRewardAmount(), 0 for an unknown coin ID.
    int GetRewardAmount(const CoinCtrl& coins) const;
    // The same with the rewards the court holds already given
    // (CoinCtrl::RewardsHeld), for a draw over many rows.
    int GetWeight(const CoinCtrl& coins, const std::vector<int>& held) const;
    int GetRewardAmount(const CoinCtrl& coins, const std::vector<int>& held) const;
    // The coin type's class, 2 for an unknown coin ID.
    int GetCoinType(const CoinCtrl& coins) const;
};
