/*
 * Maps reward IDs to wheel faces and lays out the sectors, both in zero-based positions of
 * ZZPItemList, so the result of GetRewardFaceID can be looked up among the entries of
 * GetRandomList.
 */
#include "luckydata/CZZPItem.h"

#include <algorithm>

#include "engine/Random.h"
#include "luckydata/LuckyDrawCtrl.h"

// The row order matters: a face index is id - 1, and DefaultFaceIndex 7 points at the last row.
const std::vector<CZZPItem> CZZPItem::ZZPItemList{
    {.id = 1, .type = 1, .value = 0.1f, .rewardIDList = {31, 32}},
    {.id = 2, .type = 1, .value = 0.01f, .rewardIDList = {33}},
    {.id = 3, .type = 2, .value = 10000, .rewardIDList = {34, 35, 36}},
    {.id = 4, .type = 2, .value = 5000, .rewardIDList = {37}},
    {.id = 5, .type = 2, .value = 3000, .rewardIDList = {38}},
    {.id = 6, .type = 2, .value = 1500, .rewardIDList = {39}},
    {.id = 7, .type = 2, .value = 800, .rewardIDList = {40, 42}},
    {.id = 8, .type = 2, .value = 100, .rewardIDList = {41, 43, 59}},
};

std::vector<int> CZZPItem::GetRandomList() {
    const int faces = static_cast<int>(ZZPItemList.size());
    std::vector<int> list;
    // Two rounds of eight faces fill 16 sectors, so every face has a sector to stop on whatever
    // the random fill adds.
    for (int round = 0; round < 2; ++round)
        for (int face = 0; face < faces; ++face) list.push_back(face);
    while (static_cast<int>(list.size()) < SectorCount) list.push_back(engine::Random::Range(0, faces));
    LuckyDrawCtrl::RandomShuffle(list, 0, -1);
    return list;
}

int CZZPItem::GetRewardFaceID(int rewardID) {
    for (size_t i = 0; i < ZZPItemList.size(); ++i) {
        const std::vector<int>& ids = ZZPItemList[i].rewardIDList;
        if (std::find(ids.begin(), ids.end(), rewardID) != ids.end()) return static_cast<int>(i);
    }
    return DefaultFaceIndex;
}
