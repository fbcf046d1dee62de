/*
 * Keeps the player's login days, active reward pools, reward counters, rating count and ad count,
 * with the settings store as the lasting copy. InitData marks the version, loads the counters and
 * runs the first CheckRefreshDay; later checks reread the day fields from the store, decide
 * through IsNewDay whether a new game day has begun, and write the check time back. A new day
 * raises the login count, activates due pools, clears the daily counters and tells CoinCtrl. The
 * counter methods update memory and store together. DataMgr's pool table must be loaded before the
 * first check.
 */
#include "shell/PropCtrl.h"

#include <algorithm>
#include <string>

#include "economy/CoinCtrl.h"
#include "economy/DataMgr.h"
#include "engine/ProcessReset.h"
#include "platform/DateTime.h"
#include "platform/Platform.h"
#include "platform/StoredValues.h"
#include "services/CompanySDKInterfaces.h"
#include "shell/Log.h"

int PropCtrl::s_LoginDays = 0;
int64_t PropCtrl::s_LoginTime = 0;
int64_t PropCtrl::s_LastRewardTime = 0;
bool PropCtrl::s_SecondDay = false;
int PropCtrl::s_RatingShowCount = 0;
std::vector<int> PropCtrl::s_ActiveRewardPool;
std::vector<int> PropCtrl::s_TodayRewardPoolCount(REWARD_MAX_AMOUNT, 0);
std::vector<int> PropCtrl::s_LifeRewardPoolCount(REWARD_MAX_AMOUNT, 0);

namespace {
engine::ProcessReset resetPropCtrl([] { PropCtrl::ResetStatics(); });

constexpr const char* kLoginDays = "login_days";
constexpr const char* kLastLoginTime = "last_loginTime";
constexpr const char* kLastRewardTime = "last_reward_Time";
constexpr const char* kActiveRewardPool = "s_ActiveRewardPool";
constexpr const char* kTodayCount = "today_reward_pool_count_";
constexpr const char* kLifeCount = "life_reward_pool_count_";
constexpr const char* kRatingShowCount = "rating_show_count";
constexpr const char* kAdPlayCounts = "ad_play_counts";
constexpr const char* kGameVersion = "game_version";

std::string DateAndTime(int64_t ticks) { return platform::ShortDate(ticks) + " " + platform::ShortTime(ticks); }

// Reward ids count from 1, so id k uses index k - 1 in both counter lists.
bool InRange(int rewardID) { return rewardID >= 1 && rewardID <= PropCtrl::REWARD_MAX_AMOUNT; }

int CountOf(const std::vector<int>& counts, int rewardID) {
    // An id outside the range, or beyond a list that is shorter than expected, counts as 0 and is
    // never used as an index.
    return InRange(rewardID) && rewardID <= static_cast<int>(counts.size()) ? counts[rewardID - 1] : 0;
}

// Calendar days since 0001-01-01 of a local tick count.
int64_t CalendarDay(int64_t ticks) { return ticks / platform::kTicksPerDay; }
}  // namespace

void PropCtrl::ResetStatics() {
    s_LoginDays = 0;
    s_LoginTime = 0;
    s_LastRewardTime = 0;
    s_SecondDay = false;
    s_RatingShowCount = 0;
    s_ActiveRewardPool.clear();
    s_TodayRewardPoolCount.assign(REWARD_MAX_AMOUNT, 0);
    s_LifeRewardPoolCount.assign(REWARD_MAX_AMOUNT, 0);
}

void PropCtrl::InitData() {
    platform::SettingsStore& store = platform::Settings();
    // The mark is written before InitLogin, since the day check there can raise login_days to 1,
    // and a new player would then look like an old one.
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

void PropCtrl::InitRewardData() {
    const platform::SettingsStore& store = platform::Settings();
    // The lists are emptied first, so a second call reloads them and does not append another set
    // of entries.
    s_TodayRewardPoolCount.clear();
    s_LifeRewardPoolCount.clear();
    for (int k = 1; k <= REWARD_MAX_AMOUNT; ++k) {
        s_TodayRewardPoolCount.push_back(store.GetInt(kTodayCount + std::to_string(k), 0));
        s_LifeRewardPoolCount.push_back(store.GetInt(kLifeCount + std::to_string(k), 0));
    }
}

void PropCtrl::CheckRefreshDay() {
    platform::SettingsStore& store = platform::Settings();
    // This is the time of the previous check. It keeps that value through this whole call, because
    // the new time goes only to the store at the end; the second-day test below depends on it.
    s_LoginTime = platform::ReadTicks(store, kLastLoginTime);
    s_LoginDays = store.GetInt(kLoginDays, 0);
    s_LastRewardTime = platform::ReadTicks(store, kLastRewardTime);
    s_ActiveRewardPool = GetList(kActiveRewardPool);
    // The flag holds only from the check that begins day 2 until the next check, so whoever
    // reports it must read it in between.
    s_SecondDay = false;

    const int64_t now = platform::Trusted().NowTicks();
    Log::print("time now = " + DateAndTime(now));
    Log::print("reward time now = " + DateAndTime(s_LastRewardTime));
    if (IsNewDay()) {
        s_LoginDays += 1;
        s_RatingShowCount = 0;
        store.SetInt(kLoginDays, s_LoginDays);
        store.SetInt(kRatingShowCount, s_RatingShowCount);
        ActiveRewardPool();
        ClearTodayRewardPool();
        // Day 2 begun on the calendar day after the previous check (dates, not
        // days of the year, so 31 December to 1 January counts).
        if (s_LoginDays == 2 && CalendarDay(now) - CalendarDay(s_LoginTime) == 1) s_SecondDay = true;
        if (CoinCtrl::sInstance) CoinCtrl::sInstance->RefreshDay();
    } else {
        s_RatingShowCount = store.GetInt(kRatingShowCount, 0);
        // Pools are looked over on ordinary checks too, so a pool added to the table for a day
        // already reached becomes active without waiting for a new day.
        ActiveRewardPool();
    }
    platform::WriteTicks(store, kLastLoginTime, now);
    store.Save();
}

bool PropCtrl::IsNewDay() {
    const int64_t now = platform::Trusted().NowTicks();
    // A game day is a span of kDaySeconds counted from the moment the last one began, not a change
    // of date. Answering true also stores the new start, so a second call straight afterwards
    // answers false; call it once per check and keep the result.
    if (now - s_LastRewardTime >= kDaySeconds * platform::kTicksPerSecond) {
        Log::print("Windfall new Day");
        s_LastRewardTime = now;
        platform::WriteTicks(platform::Settings(), kLastRewardTime, now);
        return true;
    }
    Log::print("not Windfall new Day");
    return false;
}

void PropCtrl::ActiveRewardPool() {
    const auto& pools = DataMgr::s_RewardPoolList;
    for (int k = 1; k <= static_cast<int>(pools.size()); ++k) {
        // A pool with active day 3 joins at the first check with s_LoginDays of 3 or more and is
        // not removed here later. The second condition prevents duplicates, as the list is reread
        // from the store on each check.
        if (s_LoginDays >= pools[k - 1].m_ActiveDay && !IsRewardPoolActive(k)) {
            Log::print("active pool", k);
            s_ActiveRewardPool.push_back(k);
        }
    }
    SaveList(kActiveRewardPool, s_ActiveRewardPool);
}

void PropCtrl::ClearTodayRewardPool() {
    platform::SettingsStore& store = platform::Settings();
    // Only the daily counters are cleared, in memory and in the store; the lifetime counters go
    // on.
    s_TodayRewardPoolCount.assign(REWARD_MAX_AMOUNT, 0);
    for (int k = 1; k <= REWARD_MAX_AMOUNT; ++k) store.SetInt(kTodayCount + std::to_string(k), 0);
}

void PropCtrl::GetRewardID(int rewardID) {
    // Counts one more of this reward, today and in total, and returns nothing. The check protects
    // the two index accesses below.
    if (!InRange(rewardID)) {
        Log::print("GetRewardID: no counters for reward", rewardID);
        return;
    }
    platform::SettingsStore& store = platform::Settings();
    int& today = s_TodayRewardPoolCount[rewardID - 1];
    int& life = s_LifeRewardPoolCount[rewardID - 1];
    today += 1;
    life += 1;
    store.SetInt(kTodayCount + std::to_string(rewardID), today);
    store.SetInt(kLifeCount + std::to_string(rewardID), life);
}

void PropCtrl::OnShowRatingPanel() {
    platform::SettingsStore& store = platform::Settings();
    s_RatingShowCount += 1;
    store.SetInt(kRatingShowCount, s_RatingShowCount);
    store.Save();
}

void PropCtrl::AddPlayAdCounts() {
    platform::SettingsStore& store = platform::Settings();
    // The count before this video is what gets compared: 44 means the 45th, reported on any login
    // day, and 14 means the 15th, reported only during login day 1.
    const int watched = store.GetInt(kAdPlayCounts, 0);
    store.SetInt(kAdPlayCounts, watched + 1);
    store.Save();
    if (watched == 44) {
        CompanySDKInterfaces::BuySDK::AFStaitistic("", "", "rudid_ad_45");
    } else if (watched == 14 && s_LoginDays == 1) {
        CompanySDKInterfaces::BuySDK::AFStaitistic("", "", "rudid_ad_15");
    }
}

// Players marked 1 by InitData, those with login days from before the mark, answer false, and so
// does a missing mark.
bool PropCtrl::IsSuperVersion2() { return platform::Settings().GetInt(kGameVersion, 0) > 1; }

void PropCtrl::SaveList(std::string_view key, const std::vector<int>& list) {
    platform::WriteIntList(platform::Settings(), key, list);
}

std::vector<int> PropCtrl::GetList(std::string_view key) { return platform::ReadIntList(platform::Settings(), key); }

int PropCtrl::GetTodayRewardCount(int rewardID) { return CountOf(s_TodayRewardPoolCount, rewardID); }

int PropCtrl::GetLifeRewardCount(int rewardID) { return CountOf(s_LifeRewardPoolCount, rewardID); }

bool PropCtrl::IsRewardPoolActive(int rewardID) {
    return std::find(s_ActiveRewardPool.begin(), s_ActiveRewardPool.end(), rewardID) != s_ActiveRewardPool.end();
}
