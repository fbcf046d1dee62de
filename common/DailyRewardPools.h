// The daily bookkeeping of a set of reward pools, shared by the board's
// player properties (PropCtrl, pools 1..18) and the lucky draw's daily data
// (LDDataCtrl, pools 19..59): a day of its own that begins at the first
// check made at least 22 hours after the previous day began, the login days
// that switch pools on, the activated pools, and per-pool counts of rewards
// granted today and in the player's lifetime. The two users differ only in
// their keys and ID range, given as data; each mirrors its values in the
// settings store at once.
//
//   DailyRewardPools pools({.loginDays = "login_days", ...}, 1, 18);
//   pools.RestoreDay();
//   if (pools.IsNewDay()) pools.BeginDay(activeDays); else pools.ActivatePools(activeDays);
//   pools.FinishCheck(now);
//   pools.Grant(3);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DailyRewardPools {
public:
    static constexpr int64_t kDaySeconds = 79'200;  // length of a day: 22 hours

    // Settings-store keys; the count keys take the reward ID in decimal.
    struct Keys {
        const char* loginDays;       // int: days begun so far
        const char* lastLoginTime;   // ticks text: the previous day check
        const char* lastRewardTime;  // ticks text: when the current day began
        const char* activePools;     // semicolon list: activated IDs in activation order
        const char* todayCount;      // int per ID: rewards granted today
        const char* lifeCount;       // int per ID: rewards granted in the player's lifetime
    };

    DailyRewardPools(Keys keys, int firstID, int lastID);

    int loginDays = 0;                // days begun; the first launch is day 1
    int64_t loginTime = 0;            // local ticks of the previous day check
    int64_t dayStart = 0;             // local ticks at which the current day began
    std::vector<int> activePools;     // activated IDs, in activation order; only grows
    std::vector<int> todayCounts;     // element id - 1: rewards granted today (IDs below the range stay 0)
    std::vector<int> lifeCounts;      // element id - 1: rewards granted in life

    // Reloads both count lists from the store.
    void LoadCounts();
    // Reads the day state (previous check, login days, day start, active pools) from the store.
    void RestoreDay();
    // True when the current day is at least 22 hours old; the new day then begins now.
    bool IsNewDay();
    // A new day: one more login day, the pools whose day has come activated, today's counts cleared.
    void BeginDay(const std::vector<int>& activeDays);
    // Activates, for good, the pools whose active day has come. activeDays:
    // element k - 1 is the login day from which pool k is active.
    void ActivatePools(const std::vector<int>& activeDays);
    void ClearToday();
    // Stores `now` as the time of this check and flushes the store.
    void FinishCheck(int64_t now);
    // One reward of pool `rewardID` was granted; false (nothing counted) outside the range.
    bool Grant(int rewardID);

    const Keys& keys() const { return keys_; }
    bool InRange(int rewardID) const { return rewardID >= firstID_ && rewardID <= lastID_; }
    int TodayCount(int rewardID) const;  // 0 outside the range
    int LifeCount(int rewardID) const;
    bool IsActive(int rewardID) const;
    // Whole seconds until the current day is 22 hours old, never below 0.
    int SecondsLeftToday() const;

    // Back to the values of a fresh process.
    void Reset();

private:
    Keys keys_;
    int firstID_, lastID_;
    std::vector<std::string> todayKeys_, lifeKeys_;  // element id - 1: the count keys, made once
};
