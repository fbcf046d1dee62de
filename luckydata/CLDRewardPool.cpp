#include "luckydata/CLDRewardPool.h"

#include <algorithm>

#include "luckydata/LDDataCtrl.h"

int CLDRewardPool::GetCanUseAmount() const {
    const std::vector<int>& active = LDDataCtrl::s_ActiveRewardPool;
    if (std::find(active.begin(), active.end(), m_ID) == active.end()) return 0;
    // Only IDs with counters can be measured; others (beyond the table's
    // lucky-draw range) have nothing to give.
    const size_t index = static_cast<size_t>(m_ID - 1);
    if (m_ID < 1 || index >= LDDataCtrl::s_TodayRewardPoolCount.size() ||
        index >= LDDataCtrl::s_LifeRewardPoolCount.size())
        return 0;
    return std::min(m_DayLimit - LDDataCtrl::s_TodayRewardPoolCount[index],
                    m_LifeLimit - LDDataCtrl::s_LifeRewardPoolCount[index]);
}
