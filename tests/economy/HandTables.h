// Small hand-made board tables for economy tests, set directly on the
// process-wide records instead of loaded from content/.
//
//   testsupport::GameTestEnvironment env;
//   CoinCtrl::Init();
//   SetPools({Pool(1, 5), Pool(2, 3, .active = false)});
//   SetCoinTypes({{.coinID = 6, .type = 1, .rewardList = {1}}});
#pragma once

#include <vector>

#include "common/PropCtrl.h"
#include "economy/CoinCtrl.h"
#include "economy/DataMgr.h"

struct PoolOptions {
    int lifeLimit = 1000;
    int rewardType = 2;
    bool active = true;
};

// A pool row with id `id` and a day limit; active pools join PropCtrl's active list.
inline CRewardPool Pool(int id, int dayLimit, PoolOptions options = {}) {
    return {.m_ID = id, .m_DayLimit = dayLimit, .m_LifeLimit = options.lifeLimit, .m_RewardType = options.rewardType,
            .m_Value = 1, .m_ActiveDay = options.active ? 1 : 99};
}

// Sets the pool table (row k - 1 must have id k) and activates the pools of active day 1.
inline void SetPools(std::vector<CRewardPool> pools) {
    PropCtrl::s_ActiveRewardPool.clear();
    for (const CRewardPool& pool : pools)
        if (pool.m_ActiveDay <= 1) PropCtrl::s_ActiveRewardPool.push_back(pool.m_ID);
    DataMgr::SetRewardPools(std::move(pools));
}

inline void SetCoinTypes(const std::vector<CoinType>& kinds) {
    CoinCtrl::sInstance->coinDict.clear();
    for (const CoinType& kind : kinds) CoinCtrl::sInstance->coinDict[kind.coinID] = kind;
}

// Puts n pieces carrying rewardID on the court.
inline void PutOnCourt(int rewardID, int n) {
    for (int i = 0; i < n; ++i) CoinCtrl::sInstance->AddRewardIDOnTheCourt(rewardID);
}
