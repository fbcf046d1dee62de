/*
 * Keeps the board's daily and lifetime progress on top of s_Pools, and adds the rating, ad-watch
 * and version counters kept in the settings store. Start-up runs InitData, which marks the
 * version, loads the counts and makes the first day check; later checks call CheckRefreshDay
 * alone. The static references are other names for fields of s_Pools, so a change through either
 * is seen by both.
 */
#include "common/PropCtrl.h"

#include <algorithm>
#include <string>

#include "common/CompanySDKInterfaces.h"
#include "common/Log.h"
#include "engine/ProcessReset.h"
#include "platform/DateTime.h"
#include "platform/Platform.h"
#include "platform/StoredValues.h"

DailyRewardPools PropCtrl::s_Pools({.loginDays = "login_days",
                                    .lastLoginTime = "last_loginTime",
                                    .lastRewardTime = "last_reward_Time",
                                    .activePools = "s_ActiveRewardPool",
                                    .todayCount = "today_reward_pool_count_",
                                    .lifeCount = "life_reward_pool_count_"},
                                   1, PropCtrl::REWARD_MAX_AMOUNT);
int& PropCtrl::s_LoginDays = s_Pools.loginDays;
int64_t& PropCtrl::s_LoginTime = s_Pools.loginTime;
int64_t& PropCtrl::s_LastRewardTime = s_Pools.dayStart;
std::vector<int>& PropCtrl::s_ActiveRewardPool = s_Pools.activePools;
std::vector<int>& PropCtrl::s_TodayRewardPoolCount = s_Pools.todayCounts;
std::vector<int>& PropCtrl::s_LifeRewardPoolCount = s_Pools.lifeCounts;
bool PropCtrl::s_SecondDay = false;
int PropCtrl::s_RatingShowCount = 0;
std::vector<int> PropCtrl::s_PoolActiveDays;
engine::ProcessEvent<> PropCtrl::NewDayBegan;

namespace {
engine::ProcessReset resetPropCtrl([] { PropCtrl::ResetStatics(); });

// The same text as the loginDays key given to s_Pools. InitData reads the entry directly because
// the day state is restored later, in CheckRefreshDay.
constexpr const char* kLoginDays = "login_days";
constexpr const char* kRatingShowCount = "rating_show_count";
constexpr const char* kAdPlayCounts = "ad_play_counts";
constexpr const char* kGameVersion = "game_version";

std::string DateAndTime(int64_t ticks) { return platform::ShortDate(ticks) + " " + platform::ShortTime(ticks); }

// Calendar days since 0001-01-01 of a local tick count.
int64_t CalendarDay(int64_t ticks) { return ticks / platform::kTicksPerDay; }
}  // namespace

// The references need no line of their own, since they follow s_Pools.
void PropCtrl::ResetStatics() {
    s_Pools.Reset();
    s_SecondDay = false;
    s_RatingShowCount = 0;
    s_PoolActiveDays.clear();
}

// The mark has to be set before InitLogin, because the first day check counts login day 1 and a
// fresh player would then look like an older one. With no mark, 0 stored login days gives 2 and 5
// stored days gives 1; an existing mark is left as it is.
void PropCtrl::InitData() {
    platform::SettingsStore& store = platform::Settings();
    if (store.GetInt(kGameVersion, 0) == 0) {
        // Players who logged in before the mark existed are marked 1.
        store.SetInt(kGameVersion, store.GetInt(kLoginDays, 0) >= 1 ? 1 : s_Version);
    }
    InitLogin();
}

void PropCtrl::InitLogin() {
    InitRewardData();
    CheckRefreshDay();
}

void PropCtrl::InitRewardData() { s_Pools.LoadCounts(); }

void PropCtrl::CheckRefreshDay() {
    platform::SettingsStore& store = platform::Settings();
    // The stored day state must be back before the rule in IsNewDay can compare the day's start
    // with the clock.
    s_Pools.RestoreDay();
    s_SecondDay = false;

    const int64_t now = platform::Trusted().NowTicks();
    Log::print("time now = " + DateAndTime(now));
    Log::print("reward time now = " + DateAndTime(s_LastRewardTime));
    if (IsNewDay()) {
        s_RatingShowCount = 0;
        store.SetInt(kRatingShowCount, s_RatingShowCount);
        // The order matters for the test below: BeginDay has to count the new day first so that
        // s_LoginDays can be 2, while s_LoginTime must still hold the previous check, which is why
        // FinishCheck comes last. A previous check on Monday at 21:00 and this one on Tuesday at
        // 08:00 differ by 1 calendar day; a return on Wednesday differs by 2 and leaves
        // s_SecondDay false.
        s_Pools.BeginDay(s_PoolActiveDays);
        // Day 2 begun on the calendar day after the previous check (dates, not
        // days of the year, so 31 December to 1 January counts).
        if (s_LoginDays == 2 && CalendarDay(now) - CalendarDay(s_LoginTime) == 1) s_SecondDay = true;
        // Raised after the counters and s_SecondDay are set, so subscribers read the values of the
        // new day.
        NewDayBegan.Invoke();
    } else {
        // Within the same day the prompt count continues from the store, and pools are still
        // activated from the current s_PoolActiveDays.
        s_RatingShowCount = store.GetInt(kRatingShowCount, 0);
        ActiveRewardPool();
    }
    s_Pools.FinishCheck(now);
}

// Not a plain query: a true answer also restarts the day, so asking again straight afterwards
// gives false. Ask once per check and keep the result.
bool PropCtrl::IsNewDay() {
    const bool newDay = s_Pools.IsNewDay();
    Log::print(newDay ? "Windfall new Day" : "not Windfall new Day");
    return newDay;
}

void PropCtrl::ActiveRewardPool() { s_Pools.ActivatePools(s_PoolActiveDays); }

void PropCtrl::ClearTodayRewardPool() { s_Pools.ClearToday(); }

// A reward without counters is only logged; the caller gets no sign of it.
void PropCtrl::GetRewardID(int rewardID) {
    if (!s_Pools.Grant(rewardID)) Log::print("GetRewardID: no counters for reward", rewardID);
}

void PropCtrl::OnShowRatingPanel() {
    platform::SettingsStore& store = platform::Settings();
    s_RatingShowCount += 1;
    store.SetInt(kRatingShowCount, s_RatingShowCount);
    // Saved at once, so the count does not wait for the next day check to be flushed.
    store.Save();
}

void PropCtrl::AddPlayAdCounts() {
    platform::SettingsStore& store = platform::Settings();
    // Holds the count before this ad, so 44 means the 45th ad has just been watched and 14 the
    // 15th. The count only grows here, one at a time, so each value is met once. The 15th-ad event
    // also requires login day 1; the 45th is sent on any day.
    const int watched = store.GetInt(kAdPlayCounts, 0);
    store.SetInt(kAdPlayCounts, watched + 1);
    store.Save();
    if (watched == 44) {
        CompanySDKInterfaces::BuySDK::AFStaitistic("", "", "rudid_ad_45");
    } else if (watched == 14 && s_LoginDays == 1) {
        CompanySDKInterfaces::BuySDK::AFStaitistic("", "", "rudid_ad_15");
    }
}

// A mark of 2 gives true; 1, or no mark at all, gives false.
bool PropCtrl::IsSuperVersion2() { return platform::Settings().GetInt(kGameVersion, 0) > 1; }

void PropCtrl::SaveList(std::string_view key, const std::vector<int>& list) {
    platform::WriteIntList(platform::Settings(), key, list);
}

std::vector<int> PropCtrl::GetList(std::string_view key) { return platform::ReadIntList(platform::Settings(), key); }

int PropCtrl::GetTodayRewardCount(int rewardID) { return s_Pools.TodayCount(rewardID); }

int PropCtrl::GetLifeRewardCount(int rewardID) { return s_Pools.LifeCount(rewardID); }

bool PropCtrl::IsRewardPoolActive(int rewardID) { return s_Pools.IsActive(rewardID); }
