#include "economy/CoinType.h"

#include "economy/DataMgr.h"
#include "shell/Log.h"

namespace {
// The pool of a listed reward ID, or null when the pool table has no such row.
const CRewardPool* Pool(int rewardID) {
    const auto& pools = DataMgr::s_RewardPoolList;
    if (rewardID < 1 || rewardID > static_cast<int>(pools.size())) return nullptr;
    return &pools[rewardID - 1];
}
}  // namespace

bool CoinType::IsCanUse() const {
    for (int id : rewardList)
        if (const CRewardPool* pool = Pool(id); pool && pool->GetCanUseAmount() > 0) return true;
    return false;
}

int CoinType::GetRewardAmount() const {
    int sum = 0;
    for (int id : rewardList)
        if (const CRewardPool* pool = Pool(id)) sum += pool->GetCanUseAmount();
    return sum;
}

int CoinType::GetRewardID() const {
    for (int id : rewardList)
        if (const CRewardPool* pool = Pool(id); pool && pool->GetCanUseAmount() > 0) return id;
    return -1;
}

bool CoinType::IsHasRewardID(int rewardID) const {
    for (int id : rewardList) {
        const CRewardPool* pool = Pool(id);
        if (!pool || pool->m_ID != rewardID) continue;
        if (pool->GetCanUseAmount() > 0) return true;
        Log::print("错误");
        return false;
    }
    return false;
}
