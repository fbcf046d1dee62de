/*
 * Runs the lucky draw's day check and ties the pool table, the counters and the game controller
 * together. InitData loads the table, then the stored counters, then makes the first check.
 * CheckRefreshDay can be repeated afterwards; it either begins a new day or carries on the current
 * one, and tells LuckyDrawCtrl which it was. The day and its counters live in s_Pools, to which
 * the day, grant and time-left methods hand their work.
 */
#include "luckydata/LDDataCtrl.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "common/KeyDef.h"
#include "engine/Debug.h"
#include "engine/ProcessReset.h"
#include "luckydata/JsonDataMgr.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "platform/DateTime.h"
#include "platform/Platform.h"
#include "platform/StoredValues.h"

DailyRewardPools LDDataCtrl::s_Pools({.loginDays = KeyDef::LD_LOGIN_DAYS,
                                      .lastLoginTime = KeyDef::LD_LAST_LOGIN_TIME,
                                      .lastRewardTime = KeyDef::LD_LAST_REWARD_TIME,
                                      .activePools = KeyDef::LD_ACTIVE_REWARD_POOL,
                                      .todayCount = KeyDef::LD_TODAY_REWARDPOOL_COUNT,
                                      .lifeCount = KeyDef::LD_LIFE_REWARDPOOL_COUNT},
                                     LDDataCtrl::startPoolIndex, LDDataCtrl::endPoolIndex);
// These references name parts of s_Pools and hold no copies, so a change made through either is
// seen through the other.
int& LDDataCtrl::s_LoginDays = s_Pools.loginDays;
int64_t& LDDataCtrl::s_LoginTime = s_Pools.loginTime;
std::vector<int>& LDDataCtrl::s_ActiveRewardPool = s_Pools.activePools;
int64_t& LDDataCtrl::s_LastRewardTime = s_Pools.dayStart;
std::vector<int>& LDDataCtrl::s_TodayRewardPoolCount = s_Pools.todayCounts;
std::vector<int>& LDDataCtrl::s_LifeRewardPoolCount = s_Pools.lifeCounts;
bool LDDataCtrl::s_IsCheckRefresh = false;
bool LDDataCtrl::bInit = false;

namespace {
engine::ProcessReset resetLDDataCtrl([] { LDDataCtrl::ResetStatics(); });

// Element k - 1: the login day from which lucky-draw pool k is active.
std::vector<int> PoolActiveDays() {
    std::vector<int> days;
    // After a refused table the row list is empty, so the pools are handed no active days.
    for (const CLDRewardPool& row : JsonDataMgr::s_RewardPoolList) days.push_back(row.m_ActiveDay);
    return days;
}
}  // namespace

void LDDataCtrl::ResetStatics() {
    s_Pools.Reset();
    s_IsCheckRefresh = false;
    bInit = false;
}

void LDDataCtrl::InitData() {
    bInit = true;
    // The table comes first: the day check that follows reads each row's active day and has the
    // scratch cards dealt from the rows.
    JsonDataMgr::Init();
    InitLogin();
}

void LDDataCtrl::InitLogin() {
    InitRewardData();
    CheckRefreshDay();
}

void LDDataCtrl::InitRewardData() { s_Pools.LoadCounts(); }

void LDDataCtrl::CheckRefreshDay() {
    s_IsCheckRefresh = false;
    s_Pools.RestoreDay();
    // Taken once, before any dealing, and handed to FinishCheck at the end, so the check counts
    // from the moment it started.
    const int64_t now = platform::Trusted().NowTicks();
    if (IsNewDay()) {
        // The pools enter the new day before LuckyDrawCtrl deals, because the deck is drawn from
        // the grants the rows still allow.
        s_Pools.BeginDay(PoolActiveDays());
        s_IsCheckRefresh = true;
        LuckyDrawCtrl::Init(true);
    } else {
        ActiveRewardPool();
        LuckyDrawCtrl::Init(false);
    }
    s_Pools.FinishCheck(now);
}

bool LDDataCtrl::IsNewDay() { return s_Pools.IsNewDay(); }

void LDDataCtrl::ActiveRewardPool() { s_Pools.ActivatePools(PoolActiveDays()); }

void LDDataCtrl::ClearTodayRewardPool() { s_Pools.ClearToday(); }

void LDDataCtrl::GetRewardID(int rewardID) {
    if (s_Pools.Grant(rewardID)) return;
    engine::Debug::LogWarning("lucky draw: grant of reward ID " + std::to_string(rewardID) +
                              " ignored, not a lucky-draw prize");
}

int LDDataCtrl::GetRewardLeftTime() { return s_Pools.SecondsLeftToday(); }

std::string LDDataCtrl::GetLeftTimeStr() { return FormatLeftTime(GetRewardLeftTime()); }

std::string LDDataCtrl::FormatLeftTime(int seconds) {
    char text[32];
    // For 18189 seconds this gives 5 hours, then 189 left over as 3 minutes and 9 seconds:
    // "05:03:09". A full day of 79200 seconds gives "22:00:00".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

void LDDataCtrl::SaveList(std::string_view key, const std::vector<int>& list) {
    platform::WriteIntList(platform::Settings(), key, list);
}

std::vector<int> LDDataCtrl::GetList(std::string_view key) { return platform::ReadIntList(platform::Settings(), key); }

void LDDataCtrl::SaveGGKReward(const std::vector<int>& list) { SaveList(KeyDef::GGK_REWARD_LIST, list); }

std::vector<int> LDDataCtrl::GetGGKRewardList() { return GetList(KeyDef::GGK_REWARD_LIST); }

int LDDataCtrl::GetInt(std::string_view key, int defaultValue) {
    return platform::ReadInt(platform::Settings(), key, defaultValue);
}
