// A kind of board piece: a row of the "DaruDeze_CoinType" table, held in
// CoinCtrl::coinDict by coin ID. Its reward list names the reward pools a
// piece of this kind may carry, in order of preference.
//
//   const CoinType& kind = coins.coinDict.at(coinID);
//   int rewardID = kind.GetRewardID(coins.RewardsHeld());   // -1 when no listed pool has room
//
// Classes (`type`): the court refill lays kinds of class other than 2 while
// their rewards last and fills up with kinds of class other than 1; the
// shipped table uses 0 for coins that do both, 1 for cash coins (reward
// phase only) and 2 for pieces that never carry a reward.
#pragma once

#include <vector>

struct CoinType {
    int coinID = 0;               // the piece kind (also called icon ID)
    int type = 0;                 // class of the piece, see above
    float value = 0;              // face value; kept with the record, not read
    std::vector<int> rewardList;  // reward IDs, in order of preference

    // Each question takes the rewards the pools must keep room for, per reward
    // ID (element k - 1 for reward k, as CoinCtrl::RewardsHeld gives them).
    // Some listed pool may put another piece on the court.
    bool IsCanUse(const std::vector<int>& rewardsOnCourt) const;
    // Sum of the listed pools' GetCanUseAmount(), negative terms included.
    int GetRewardAmount(const std::vector<int>& rewardsOnCourt) const;
    // The first listed reward ID whose pool has room, else -1.
    int GetRewardID(const std::vector<int>& rewardsOnCourt) const;
    // The first listed entry for this reward ID has room (logs "错误" when it has none).
    bool IsHasRewardID(int rewardID, const std::vector<int>& rewardsOnCourt) const;
};
