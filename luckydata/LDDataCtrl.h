// The lucky draw's daily data: its own day (a new one begins at the first
// check at least 22 hours after the previous one began), the login-day number
// that switches pool rows on, which rows are active, and how often each
// reward ID 19..59 was granted today and ever. All state is process-wide and
// mirrored in the settings store at once.
//
//   LDDataCtrl::InitData();               // start-up: table, counters, first day check
//   LDDataCtrl::CheckRefreshDay();        // every 60 s from the bootstrap's day check
//   LDDataCtrl::GetRewardID(37);          // prize 37 has been shown to the player
//   text->text = LDDataCtrl::GetLeftTimeStr();   // "05:03:09" until the next day
//
// The stored-value helpers (GetInt, GetList, SaveList) are shared with the
// lucky-draw controller: a stored value that does not parse gives the
// default, with a warning that names the key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/DailyRewardPools.h"

class LDDataCtrl {
public:
    // The first and last reward IDs whose counters live in the settings store.
    static constexpr int startPoolIndex = 19;
    static constexpr int endPoolIndex = 59;
    // Length of a lucky-draw day: 22 hours, in seconds.
    static constexpr int64_t DaySeconds = DailyRewardPools::kDaySeconds;

    // The lucky-draw day and its pools' counters; the fields below name its parts.
    static DailyRewardPools s_Pools;
    static int& s_LoginDays;          // lucky-draw days begun so far (1 after the first launch)
    static int64_t& s_LoginTime;      // ticks stored by the previous day check
    static std::vector<int>& s_ActiveRewardPool;  // active reward IDs, in activation order; only grows
    static int64_t& s_LastRewardTime; // start of the current lucky-draw day, local ticks
    // Grants per reward ID, entry ID - 1 (endPoolIndex entries; IDs below
    // startPoolIndex stay 0).
    static std::vector<int>& s_TodayRewardPoolCount;
    static std::vector<int>& s_LifeRewardPoolCount;
    static bool s_IsCheckRefresh;    // a new day began; cleared by the next check or a countdown
    static bool bInit;               // InitData has run

    static void InitData();
    static void InitLogin();
    static void InitRewardData();
    static void CheckRefreshDay();
    static bool IsNewDay();
    static void ActiveRewardPool();
    static void ClearTodayRewardPool();

    // Records one grant of a reward ID in startPoolIndex..endPoolIndex;
    // any other ID is ignored with a warning.
    static void GetRewardID(int rewardID);

    // Whole seconds until the current day is 22 hours old, never below 0.
    static int GetRewardLeftTime();
    // The same as "HH:MM:SS".
    static std::string GetLeftTimeStr();
    static std::string FormatLeftTime(int seconds);

    static void SaveList(std::string_view key, const std::vector<int>& list);
    static std::vector<int> GetList(std::string_view key);
    static void SaveGGKReward(const std::vector<int>& list);
    static std::vector<int> GetGGKRewardList();
    // An int setting; defaultValue when absent, and with a warning naming
    // the key when the key holds a value of another type.
    static int GetInt(std::string_view key, int defaultValue);

    // Back to a fresh process (registered with engine::ProcessReset).
    static void ResetStatics();
};
