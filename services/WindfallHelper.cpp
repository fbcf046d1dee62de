/*
 * Derives dollar amounts and display values from the figures WindfallSDK has cached, and answers
 * questions about the reward pools. Cash and rates are read from that cache on each call, so
 * nothing here can go stale. Pool checks use DataMgr's list, where pool n sits at index n - 1.
 */
#include "services/WindfallHelper.h"

#include <algorithm>
#include <cmath>

#include "common/PropCtrl.h"
#include "economy/DataMgr.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "services/WindfallSDK.h"

const std::map<std::string, CMoneyType> WindfallHelper::f = {{"CN", CMoneyType("CN", "￥", 6.87f)}};
const std::vector<int> WindfallHelper::s_JackPotRewardList = {1, 2, 5, 6, 9, 15, 16};

float WindfallHelper::GetMyMoneyUS() {
    const float cash = WindfallSDK::Instance()->GetCash();
    // Cash 13.74 at a rate of 6.87 gives 2. The divisor is above 0, because the rate's getter
    // falls back to 1.
    return cash / GetMoneyK2();
}

int64_t WindfallHelper::TenthsOfDollar(float dollars) {
    // Cents within what an int64 holds; a figure beyond is no real balance.
    constexpr double kMaxCents = 9e18;
    const double cents = std::clamp(static_cast<double>(dollars) * 100, -kMaxCents, kMaxCents);
    // 0.70 as a float times 100 is about 69.999999, which rounds to 70 cents and gives 7; 0.79
    // gives 79 cents and also 7.
    return std::llround(cents) / 10;
}

float WindfallHelper::GetMoneyK2() { return WindfallSDK::Instance()->GetDollarCurrencyRate(1); }

float WindfallHelper::GetMoneyK() { return WindfallSDK::Instance()->GetLocalCurrency(1); }

std::string WindfallHelper::GetMoneyFlag() { return WindfallSDK::Instance()->GetCurrencyFlag(); }

int WindfallHelper::GetRandomInList(std::vector<int>& rList) {
    if (rList.empty()) {
        engine::Debug::LogError("WindfallHelper.GetRandomInList: the list is empty");
        return 0;
    }
    // Relies on Range leaving out its upper bound; otherwise the index could fall one past the
    // end.
    const int index = engine::Random::Range(0, static_cast<int>(rList.size()));
    const int value = rList[index];
    rList.erase(rList.begin() + index);
    return value;
}

bool WindfallHelper::IsRewardIDCanUse(int idx) {
    const std::vector<int>& active = PropCtrl::s_ActiveRewardPool;
    if (std::find(active.begin(), active.end(), idx) == active.end()) return false;
    // Must come before the lookup: an active ID without a pool gives false instead of a read
    // outside the list.
    if (idx < 1 || idx > static_cast<int>(DataMgr::s_RewardPoolList.size())) return false;
    return DataMgr::s_RewardPoolList[idx - 1].IsCanUse();
}

bool WindfallHelper::IsShowWarning() {
    const std::vector<CRewardPool>& pools = DataMgr::s_RewardPoolList;
    int sum = 0;
    for (size_t i = 0; i < 5 && i < pools.size(); ++i) sum += pools[i].GetTodayUseAmount();
    return sum < 1;
}
