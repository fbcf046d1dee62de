/*
 * Works out how many more rewards a pool may give by setting its row's limits against the counters
 * of PropCtrl. The counters are read anew on each call, so an answer holds only until the next
 * reward is counted.
 */
#include "economy/CRewardPool.h"

#include <algorithm>
#include <charconv>

#include "common/Log.h"
#include "common/PropCtrl.h"

bool CRewardPool::IsCanUse() const {
    return PropCtrl::GetLifeRewardCount(m_ID) < m_LifeLimit && PropCtrl::GetTodayRewardCount(m_ID) < m_DayLimit;
}

namespace {
// The room left today by the two limits, for an active pool.
int RoomLeft(const CRewardPool& pool) {
    // With 3 left today and 1 left for life, the room is 1.
    return std::min(pool.m_DayLimit - PropCtrl::GetTodayRewardCount(pool.m_ID),
                    pool.m_LifeLimit - PropCtrl::GetLifeRewardCount(pool.m_ID));
}
}  // namespace

int CRewardPool::GetTodayUseAmount() const { return PropCtrl::IsRewardPoolActive(m_ID) ? RoomLeft(*this) : 0; }

int CRewardPool::GetCanUseAmount(int onCourt) const {
    // Not cut off at 0: room for 1 with 2 pieces on the court gives -1, so callers must test for
    // more than 0.
    return PropCtrl::IsRewardPoolActive(m_ID) ? RoomLeft(*this) - onCourt : 0;
}

void CRewardPool::Print() const { Log::print("reward pool", m_ID, "value", m_Value); }

std::string CRewardPool::ValueProblem(int rewardType, float value) {
    char text[32];
    const std::string shown(text, std::to_chars(text, text + sizeof text, value).ptr);
    // NaN fails value >= 0, so it is refused both here and as a coin count.
    if (rewardType == 1) return value >= 0 ? "" : shown + " is not an amount of 0 or more";
    // 2^31 as a float: the first value past the largest int.
    return value >= 0 && value < 2147483648.0f ? "" : shown + " is not a coin count from 0 to 2147483647";
}
