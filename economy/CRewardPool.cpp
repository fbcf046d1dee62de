#include "economy/CRewardPool.h"

#include <algorithm>

#include "common/Log.h"
#include "common/PropCtrl.h"

bool CRewardPool::IsCanUse() const {
    return PropCtrl::GetLifeRewardCount(m_ID) < m_LifeLimit && PropCtrl::GetTodayRewardCount(m_ID) < m_DayLimit;
}

int CRewardPool::GetTodayUseAmount() const {
    if (!PropCtrl::IsRewardPoolActive(m_ID)) return 0;
    return std::min(m_DayLimit - PropCtrl::GetTodayRewardCount(m_ID), m_LifeLimit - PropCtrl::GetLifeRewardCount(m_ID));
}

int CRewardPool::GetCanUseAmount(int onCourt) const {
    if (!PropCtrl::IsRewardPoolActive(m_ID)) return 0;
    return GetTodayUseAmount() - onCourt;
}

void CRewardPool::Print() const { Log::print("reward pool", m_ID, "value", m_Value); }
