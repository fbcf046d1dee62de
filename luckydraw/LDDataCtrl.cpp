/*
 * Keeps the lucky draw's day count, active reward pools and grant counts in static fields backed
 * by the settings store. InitData loads the tables and counts, then CheckRefreshDay decides
 * whether a new day has begun and starts LuckyDrawCtrl accordingly. A day here is a span of
 * DaySeconds from the check that opened it, not a calendar date. GetRewardLeftTime measures from
 * the same moment, so the countdown and the day check agree.
 */
#include "luckydraw/LDDataCtrl.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/Debug.h"
#include "engine/ProcessReset.h"
#include "luckydraw/JsonDataMgr.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "platform/DateTime.h"
#include "platform/Platform.h"
#include "platform/StoredValues.h"
#include "shell/KeyDef.h"

int LDDataCtrl::s_LoginDays = 0;
int64_t LDDataCtrl::s_LoginTime = 0;
// Raised when a check finds a new day; the page countdown lowers it.
bool LDDataCtrl::s_IsCheckRefresh = false;
std::vector<int> LDDataCtrl::s_ActiveRewardPool;
bool LDDataCtrl::bInit = false;
// The moment the current lucky-draw day began, in ticks.
int64_t LDDataCtrl::s_LastRewardTime = 0;
// Both count lists hold reward ID n at index n - 1.
std::vector<int> LDDataCtrl::s_TodayRewardPoolCount;
std::vector<int> LDDataCtrl::s_LifeRewardPoolCount;

namespace {
engine::ProcessReset resetLDDataCtrl([] { LDDataCtrl::ResetStatics(); });
}

// Repeats the starting values above, so a new static field needs a line here too.
void LDDataCtrl::ResetStatics() {
    s_LoginDays = 0;
    s_LoginTime = 0;
    s_IsCheckRefresh = false;
    s_ActiveRewardPool.clear();
    bInit = false;
    s_LastRewardTime = 0;
    s_TodayRewardPoolCount.clear();
    s_LifeRewardPoolCount.clear();
}

std::string LDDataCtrl::CountKey(const char* prefix, int rewardID) { return prefix + std::to_string(rewardID); }

void LDDataCtrl::InitData() {
    bInit = true;
    JsonDataMgr::Init();
    InitLogin();
}

void LDDataCtrl::InitLogin() {
    // The counts must be loaded before the day check, which may set today's back to zero. In the
    // other order, the lists would be filled before they were read.
    InitRewardData();
    CheckRefreshDay();
}

void LDDataCtrl::InitRewardData() {
    s_TodayRewardPoolCount.clear();
    s_LifeRewardPoolCount.clear();
    for (int i = 1; i <= endPoolIndex; ++i) {
        int today = 0, life = 0;
        // IDs below startPoolIndex have no stored count, but they still get a zero so that index n
        // - 1 holds for the rest.
        if (i >= startPoolIndex) {
            today = GetInt(CountKey(KeyDef::LD_TODAY_REWARDPOOL_COUNT, i), 0);
            life = GetInt(CountKey(KeyDef::LD_LIFE_REWARDPOOL_COUNT, i), 0);
        }
        s_TodayRewardPoolCount.push_back(today);
        s_LifeRewardPoolCount.push_back(life);
    }
}

// The saved values are read first, since IsNewDay needs s_LastRewardTime and ActiveRewardPool adds
// to the saved list. On a new day the login count goes up before the pools are activated, so a
// pool due that day opens at once. LuckyDrawCtrl starts last, when the pools and counts are
// settled.
void LDDataCtrl::CheckRefreshDay() {
    platform::SettingsStore& store = platform::Settings();
    s_IsCheckRefresh = false;
    s_LoginTime = platform::ReadTicks(store, KeyDef::LD_LAST_LOGIN_TIME);
    s_LoginDays = GetInt(KeyDef::LD_LOGIN_DAYS, 0);
    s_ActiveRewardPool = GetList(KeyDef::LD_ACTIVE_REWARD_POOL);
    s_LastRewardTime = platform::ReadTicks(store, KeyDef::LD_LAST_REWARD_TIME);
    const int64_t now = platform::Trusted().NowTicks();
    if (IsNewDay()) {
        s_LoginDays += 1;
        store.SetInt(KeyDef::LD_LOGIN_DAYS, s_LoginDays);
        ActiveRewardPool();
        ClearTodayRewardPool();
        s_IsCheckRefresh = true;
        LuckyDrawCtrl::Init(true);
    } else {
        ActiveRewardPool();
        LuckyDrawCtrl::Init(false);
    }
    platform::WriteTicks(store, KeyDef::LD_LAST_LOGIN_TIME, now);
    store.Save();
}

// A true answer also opens the new day and stores its start, so asking again straight away gives
// false. A check made 90 seconds late starts the next day 90 seconds later, and a gap of several
// days counts as one. A clock set back gives a negative difference and no new day.
bool LDDataCtrl::IsNewDay() {
    const int64_t now = platform::Trusted().NowTicks();
    if (now - s_LastRewardTime < DaySeconds * platform::kTicksPerSecond) return false;
    s_LastRewardTime = now;
    platform::WriteTicks(platform::Settings(), KeyDef::LD_LAST_REWARD_TIME, now);
    return true;
}

void LDDataCtrl::ActiveRewardPool() {
    const std::vector<CLDRewardPool>& rows = JsonDataMgr::s_RewardPoolList;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Pools are numbered from 1, so row 0 is pool 1. The search avoids duplicates, and nothing
        // is removed here, so an opened pool stays open.
        const int n = static_cast<int>(i + 1);
        if (s_LoginDays >= rows[i].m_ActiveDay &&
            std::find(s_ActiveRewardPool.begin(), s_ActiveRewardPool.end(), n) == s_ActiveRewardPool.end())
            s_ActiveRewardPool.push_back(n);
    }
    SaveList(KeyDef::LD_ACTIVE_REWARD_POOL, s_ActiveRewardPool);
}

// Clears today's counts in memory and in the store, and leaves the lifetime counts alone.
void LDDataCtrl::ClearTodayRewardPool() {
    s_TodayRewardPoolCount.clear();
    for (int i = 1; i <= endPoolIndex; ++i) {
        if (i >= startPoolIndex) platform::Settings().SetInt(CountKey(KeyDef::LD_TODAY_REWARDPOOL_COUNT, i), 0);
        s_TodayRewardPoolCount.push_back(0);
    }
}

void LDDataCtrl::GetRewardID(int rewardID) {
    // For ID 0 this wraps to a huge value, but the range test below rejects the ID before the
    // index is used. The size tests also turn away grants made before the counts are loaded.
    const size_t index = static_cast<size_t>(rewardID - 1);
    if (rewardID < startPoolIndex || rewardID > endPoolIndex || index >= s_TodayRewardPoolCount.size() ||
        index >= s_LifeRewardPoolCount.size()) {
        engine::Debug::LogWarning("lucky draw: grant of reward ID " + std::to_string(rewardID) +
                                  " ignored, not a lucky-draw prize");
        return;
    }
    s_TodayRewardPoolCount[index] += 1;
    s_LifeRewardPoolCount[index] += 1;
    platform::Settings().SetInt(CountKey(KeyDef::LD_TODAY_REWARDPOOL_COUNT, rewardID), s_TodayRewardPoolCount[index]);
    platform::Settings().SetInt(CountKey(KeyDef::LD_LIFE_REWARDPOOL_COUNT, rewardID), s_LifeRewardPoolCount[index]);
}

int LDDataCtrl::GetRewardLeftTime() {
    const int64_t now = platform::Trusted().NowTicks();
    // Whole seconds, rounded down: 1.9 seconds left counts as 1. Once the day is over the value is
    // negative, and the clamp makes it 0.
    const int64_t left = (s_LastRewardTime + DaySeconds * platform::kTicksPerSecond - now) / platform::kTicksPerSecond;
    return static_cast<int>(std::clamp<int64_t>(left, 0, INT_MAX));
}

std::string LDDataCtrl::GetLeftTimeStr() { return FormatLeftTime(GetRewardLeftTime()); }

std::string LDDataCtrl::FormatLeftTime(int seconds) {
    char text[32];
    // 3725 seconds become 01:02:05. Hours aren't wrapped into days, so 100 or more take a third
    // digit.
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
    const platform::SettingsStore& store = platform::Settings();
    if (!store.HasKey(key)) return defaultValue;
    // The typed store gives its default for a value of another type: a value
    // that is an int comes back whatever the default.
    const int value = store.GetInt(key, 0);
    // A 0 is ambiguous after the first read. A stored 0 reads as 0 again with default 1, while a
    // value of another type now gives 1 and falls through to the warning.
    if (value != 0 || store.GetInt(key, 1) == 0) return value;
    engine::Debug::LogWarning("settings key " + std::string(key) + " does not hold an int; using the default " +
                              std::to_string(defaultValue));
    return defaultValue;
}
