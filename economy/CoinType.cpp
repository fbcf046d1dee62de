/*
 * Decides which rewards a piece kind may carry by walking its reward list in order and asking each
 * listed pool for the room left once the caller's counts are taken off. The pools are read from
 * DataMgr's static table on every call and nothing is kept here, so an answer holds only until
 * that table or the counts change.
 */
#include "economy/CoinType.h"

#include "common/Log.h"
#include "economy/DataMgr.h"

namespace {
// The pool of a listed reward ID, or null when the pool table has no such row.
const CRewardPool* Pool(int rewardID) {
    const auto& pools = DataMgr::s_RewardPoolList;
    if (rewardID < 1 || rewardID > static_cast<int>(pools.size())) return nullptr;
    return &pools[rewardID - 1];
}

// The room left in a listed pool with the court's pieces taken off.
int CanUse(const CRewardPool& pool, const std::vector<int>& rewardsOnCourt) {
    const int id = pool.m_ID;
    // An ID beyond the vector counts as 0, so a short or empty vector takes nothing off that pool.
    const int onCourt = id >= 1 && id <= static_cast<int>(rewardsOnCourt.size()) ? rewardsOnCourt[id - 1] : 0;
    return pool.GetCanUseAmount(onCourt);
}
}  // namespace

bool CoinType::IsCanUse(const std::vector<int>& rewardsOnCourt) const {
    for (int id : rewardList)
        if (const CRewardPool* pool = Pool(id); pool && CanUse(*pool, rewardsOnCourt) > 0) return true;
    return false;
}

int CoinType::GetRewardAmount(const std::vector<int>& rewardsOnCourt) const {
    int sum = 0;
    // Rooms of 3 and -4 add up to -1 although the first pool could still give a reward; IsCanUse
    // tests each pool by itself.
    for (int id : rewardList)
        if (const CRewardPool* pool = Pool(id)) sum += CanUse(*pool, rewardsOnCourt);
    return sum;
}

int CoinType::GetRewardID(const std::vector<int>& rewardsOnCourt) const {
    for (int id : rewardList)
        if (const CRewardPool* pool = Pool(id); pool && CanUse(*pool, rewardsOnCourt) > 0) return id;
    return -1;
}

bool CoinType::IsHasRewardID(int rewardID, const std::vector<int>& rewardsOnCourt) const {
    for (int id : rewardList) {
        const CRewardPool* pool = Pool(id);
        if (!pool || pool->m_ID != rewardID) continue;
        if (CanUse(*pool, rewardsOnCourt) > 0) return true;
        Log::print("错误");
        return false;
    }
    return false;
}
