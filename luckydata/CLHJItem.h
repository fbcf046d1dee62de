// The slot machine's seven result kinds and the reward IDs of each, and the
// symbols the three reels stop on for a prize.
//
//   int kind = CLHJItem::GetRewardFaceID(27);                   // 5: a pair
//   std::vector<int> reels = CLHJItem::GetRewardIconList(27);   // e.g. 3, 1, 3
//
// Kinds 0..4 show three alike (symbol 4 for kind 0 down to symbol 0 for kind
// 4), kind 5 a pair, kind 6 and any reward ID in no list three different
// symbols. Result symbols are 0..4.
#pragma once

#include <vector>

class CLHJItem {
public:
    int id = 0;
    int type = 0;     // 1 = cash, 2 = coins
    float value = 0;  // the amount
    std::vector<int> rewardIDList;  // the reward IDs of this kind

    // The kinds in face-index order.
    static const std::vector<CLHJItem> LHJItemList;
    // The kind of a reward ID in no list (and of -1): three different symbols.
    static constexpr int UnknownFaceIndex = 7;

    static int GetRewardFaceID(int rewardID);
    // The result symbol of each reel, left to right.
    static std::vector<int> GetRewardIconList(int rewardID);
};
