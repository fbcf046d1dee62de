/*
 * Finds the row of a fixed prize table that lists a reward ID, then turns that row's index into
 * three reel symbols, random ones for the pair and the mixed kinds.
 */
#include "luckydata/CLHJItem.h"

#include <algorithm>

#include "engine/Random.h"
#include "luckydata/LuckyDrawCtrl.h"

// Order matters: the position, id - 1, is the face index that the symbols are worked out from.
const std::vector<CLHJItem> CLHJItem::LHJItemList{
    {.id = 1, .type = 1, .value = 0.2f, .rewardIDList = {19}},
    {.id = 2, .type = 1, .value = 0.05f, .rewardIDList = {20, 21}},
    {.id = 3, .type = 1, .value = 0.01f, .rewardIDList = {22, 23, 24}},
    {.id = 4, .type = 2, .value = 10000, .rewardIDList = {25}},
    {.id = 5, .type = 2, .value = 5000, .rewardIDList = {26}},
    {.id = 6, .type = 2, .value = 2000, .rewardIDList = {27, 29}},
    {.id = 7, .type = 2, .value = 1000, .rewardIDList = {28, 30, 59}},
};

namespace {
// Kinds below this show three alike; this one shows a pair.
constexpr int kPairFaceIndex = 5;
}  // namespace

int CLHJItem::GetRewardFaceID(int rewardID) {
    for (size_t i = 0; i < LHJItemList.size(); ++i) {
        const std::vector<int>& ids = LHJItemList[i].rewardIDList;
        if (std::find(ids.begin(), ids.end(), rewardID) != ids.end()) return static_cast<int>(i);
    }
    return UnknownFaceIndex;
}

std::vector<int> CLHJItem::GetRewardIconList(int rewardID) {
    const int a = GetRewardFaceID(rewardID);
    if (a < kPairFaceIndex) return std::vector<int>(3, 4 - a);
    std::vector<int> symbols{0, 1, 2, 3, 4};
    LuckyDrawCtrl::RandomShuffle(symbols, 0, -1);
    if (a == kPairFaceIndex) {
        std::vector<int> list(3, symbols[0]);
        // Range excludes 3, so the odd reel is 0, 1 or 2. With symbols starting 3, 1 and reel 1
        // drawn, the list is 3, 1, 3.
        list[static_cast<size_t>(engine::Random::Range(0, 3))] = symbols[1];
        return list;
    }
    return {symbols[0], symbols[1], symbols[2]};
}
