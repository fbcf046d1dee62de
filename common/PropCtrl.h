// The player facts that outlive a launch and are not part of the coin
// economy: login days and the game's own 22-hour day, the activated reward
// pools, per-pool counts of rewards granted today and in the player's
// lifetime, the rating-prompt and ad-watch counters and the game-version
// mark. All members are process-wide copies of settings-store values.
//
//   PropCtrl::InitData();          // start-up, after DataMgr::Init
//   PropCtrl::CheckRefreshDay();   // every 60 s: a new day after 22 hours
//   PropCtrl::GetRewardID(3);      // one reward of pool 3 was granted
//
// Days: a day begins at the first check made at least 79 200 s (22 hours)
// after the previous day began, on the trusted clock's local time; each new
// day adds one login day however long the player was away.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/DailyRewardPools.h"
#include "engine/Event.h"

class PropCtrl {
public:
    static constexpr int s_Version = 2;           // the game-version mark of players new to this version
    static constexpr int REWARD_MAX_AMOUNT = 18;  // reward IDs with counters
    static constexpr int64_t kDaySeconds = DailyRewardPools::kDaySeconds;  // length of a game day: 22 hours

    // The game day and the board pools' counters; the fields below name its parts.
    static DailyRewardPools s_Pools;
    static int& s_LoginDays;                          // days played; the first launch is day 1
    static int64_t& s_LoginTime;                      // local ticks of the previous day check
    static int64_t& s_LastRewardTime;                 // local ticks at which the current day began
    static std::vector<int>& s_ActiveRewardPool;      // activated reward IDs, in activation order
    static std::vector<int>& s_TodayRewardPoolCount;  // element k - 1: rewards of pool k granted today
    static std::vector<int>& s_LifeRewardPoolCount;   // element k - 1: rewards of pool k granted in life
    static bool s_SecondDay;                          // the latest check began day 2 on the next calendar day
    static int s_RatingShowCount;                     // rating prompts shown today
    // Element k - 1: the login day from which pool k is active; given by the
    // pool table when it loads.
    static std::vector<int> s_PoolActiveDays;
    // A new game day began (raised inside the day check, before it flushes the store).
    static engine::ProcessEvent<> NewDayBegan;

    // Start-up: the game-version mark, then InitLogin().
    static void InitData();
    // InitRewardData(), then CheckRefreshDay().
    static void InitLogin();
    // Reloads both per-pool count lists from the store.
    static void InitRewardData();
    // The day check: restores the day state, rolls over to a new day when due, flushes the store.
    static void CheckRefreshDay();
    // The new-day rule; moves the day start to now when it answers true.
    static bool IsNewDay();
    // Activates, for good, the pools whose active day has come (s_PoolActiveDays).
    static void ActiveRewardPool();
    static void ClearTodayRewardPool();
    // One reward of this pool was granted: today's and the lifetime count grow by 1.
    static void GetRewardID(int rewardID);
    static void OnShowRatingPanel();
    // A rewarded ad was watched to the end; sends the 15th and 45th ad events.
    static void AddPlayAdCounts();
    // "game_version" is above 1: the player is new to this version.
    static bool IsSuperVersion2();

    static void SaveList(std::string_view key, const std::vector<int>& list);
    static std::vector<int> GetList(std::string_view key);

    // Counters of a reward ID (0 outside 1..18) and whether it is activated.
    static int GetTodayRewardCount(int rewardID);
    static int GetLifeRewardCount(int rewardID);
    static bool IsRewardPoolActive(int rewardID);

    // Back to the values of a fresh process.
    static void ResetStatics();
};
