// One reward pool: a row of the "DaruDeze_Windfall" table. The row with id k
// is the k-th row, so reward ID k is DataMgr::s_RewardPoolList[k - 1] and the
// per-pool counters of PropCtrl are indexed the same way.
//
//   const CRewardPool& pool = DataMgr::s_RewardPoolList[rewardID - 1];
//   if (pool.GetCanUseAmount(onCourt) > 0) ...   // another piece may carry this reward
//
// The availability questions combine the row with the player's counters
// (PropCtrl) and, given by the caller, the pieces on the court.
#pragma once

#include <string>

struct CRewardPool {
    int m_ID = 0;          // the reward ID
    int m_TypeID = 0;      // group number; kept, not read
    int m_DayLimit = 0;    // rewards of this pool per game day
    int m_LifeLimit = 0;   // rewards of this pool over the player's lifetime
    int m_RewardType = 0;  // 1 = cash, any other value = the cash-reward service's coins
    float m_Value = 0;     // one reward: US dollars for cash, a coin count otherwise
    int m_ActiveDay = 0;   // the login day from which the pool is active

    bool IsMoney() const { return m_RewardType == 1; }
    // Both limits still have room; activation is not considered.
    bool IsCanUse() const;
    // 0 before activation, else min(day limit - today's count, life limit - lifetime count).
    int GetTodayUseAmount() const;
    // GetTodayUseAmount() less onCourt, the pieces carrying this reward on the court (0 before activation).
    int GetCanUseAmount(int onCourt) const;
    void Print() const;

    // Why a pool value is not a reward the game can pay, or empty: cash is an
    // amount of 0 or more, coins a count from 0 to 2147483647 (what a coin
    // balance holds). Both pool tables refuse such a row at load.
    static std::string ValueProblem(int rewardType, float value);
};
