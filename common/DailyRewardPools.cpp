/*
 * Tracks a player's reward days and per-pool counts in memory and writes changes through to the
 * settings store. RestoreDay has to come before IsNewDay: with `dayStart` still 0, a new day would
 * appear to be due, and the pool list written afterwards would replace the stored one. FinishCheck
 * comes last because its Save flushes what the earlier steps wrote. Lists start at ID 1 whatever
 * the range, so ID n is at index n - 1.
 */
#include "common/DailyRewardPools.h"

#include <algorithm>
#include <climits>
#include <string>

#include "common/Log.h"
#include "platform/DateTime.h"
#include "platform/Platform.h"
#include "platform/StoredValues.h"

namespace {
std::string CountKey(const char* prefix, int rewardID) { return prefix + std::to_string(rewardID); }

// The count lists are public and could have been resized by a user, so the index is checked
// against the actual size.
int CountOf(const std::vector<int>& counts, int rewardID) {
    return rewardID >= 1 && rewardID <= static_cast<int>(counts.size()) ? counts[rewardID - 1] : 0;
}
}  // namespace

DailyRewardPools::DailyRewardPools(Keys keys, int firstID, int lastID)
    : keys_(keys), firstID_(firstID), lastID_(lastID) {
    // Starts at 1, not at `firstID_`, to keep keys and counts on the same index: for the range
    // 19..59 there are 59 entries, and pool 19 uses index 18.
    for (int id = 1; id <= lastID_; ++id) {
        todayKeys_.push_back(CountKey(keys_.todayCount, id));
        lifeKeys_.push_back(CountKey(keys_.lifeCount, id));
    }
    Reset();
}

// Clears memory only; the stored values remain and can be loaded again.
void DailyRewardPools::Reset() {
    loginDays = 0;
    loginTime = 0;
    dayStart = 0;
    activePools.clear();
    todayCounts.assign(static_cast<size_t>(lastID_), 0);
    lifeCounts.assign(static_cast<size_t>(lastID_), 0);
}

void DailyRewardPools::LoadCounts() {
    const platform::SettingsStore& store = platform::Settings();
    for (int id = 1; id <= lastID_; ++id) {
        const bool counted = InRange(id);
        todayCounts[id - 1] = counted ? platform::ReadIntAtLeast(store, todayKeys_[id - 1], 0, 0) : 0;
        lifeCounts[id - 1] = counted ? platform::ReadIntAtLeast(store, lifeKeys_[id - 1], 0, 0) : 0;
    }
}

void DailyRewardPools::RestoreDay() {
    const platform::SettingsStore& store = platform::Settings();
    loginTime = platform::ReadTicks(store, keys_.lastLoginTime);
    loginDays = platform::ReadIntAtLeast(store, keys_.loginDays, 0, 0);
    dayStart = platform::ReadTicks(store, keys_.lastRewardTime);
    activePools = platform::ReadIntList(store, keys_.activePools);
}

// Call once per check: a true answer moves `dayStart`, so a second call at once gives false. At
// 79,199 seconds the day continues; at 79,200 a new one begins. It starts from now, so an absence
// of three days yields one new day, not several. A clock set back makes the difference negative,
// and the day goes on.
bool DailyRewardPools::IsNewDay() {
    const int64_t now = platform::Trusted().NowTicks();
    if (now - dayStart < kDaySeconds * platform::kTicksPerSecond) return false;
    dayStart = now;
    platform::WriteTicks(platform::Settings(), keys_.lastRewardTime, now);
    return true;
}

void DailyRewardPools::BeginDay(const std::vector<int>& activeDays) {
    // Counted first, since ActivatePools compares with `loginDays`: going from 1 to 2 switches on
    // a pool whose active day is 2.
    loginDays += 1;
    platform::Settings().SetInt(keys_.loginDays, loginDays);
    ActivatePools(activeDays);
    ClearToday();
}

void DailyRewardPools::ActivatePools(const std::vector<int>& activeDays) {
    for (int id = 1; id <= static_cast<int>(activeDays.size()); ++id) {
        // Using >= lets a pool that was passed over join on a later check, and IsActive keeps an
        // ID from being listed twice.
        if (loginDays >= activeDays[id - 1] && !IsActive(id)) {
            Log::print("active pool", id);
            activePools.push_back(id);
        }
    }
    platform::WriteIntList(platform::Settings(), keys_.activePools, activePools);
}

void DailyRewardPools::ClearToday() {
    platform::SettingsStore& store = platform::Settings();
    todayCounts.assign(static_cast<size_t>(lastID_), 0);
    for (int id = firstID_; id <= lastID_; ++id) store.SetInt(todayKeys_[id - 1], 0);
}

void DailyRewardPools::FinishCheck(int64_t now) {
    platform::SettingsStore& store = platform::Settings();
    platform::WriteTicks(store, keys_.lastLoginTime, now);
    store.Save();
}

bool DailyRewardPools::Grant(int rewardID) {
    if (!InRange(rewardID)) return false;
    platform::SettingsStore& store = platform::Settings();
    int& today = todayCounts[rewardID - 1];
    int& life = lifeCounts[rewardID - 1];
    // Stays at INT_MAX, because overflowing a signed int is undefined.
    today = today == INT_MAX ? today : today + 1;
    life = life == INT_MAX ? life : life + 1;
    store.SetInt(todayKeys_[rewardID - 1], today);
    store.SetInt(lifeKeys_[rewardID - 1], life);
    return true;
}

int DailyRewardPools::TodayCount(int rewardID) const { return InRange(rewardID) ? CountOf(todayCounts, rewardID) : 0; }

int DailyRewardPools::LifeCount(int rewardID) const { return InRange(rewardID) ? CountOf(lifeCounts, rewardID) : 0; }

bool DailyRewardPools::IsActive(int rewardID) const {
    return std::find(activePools.begin(), activePools.end(), rewardID) != activePools.end();
}

int DailyRewardPools::SecondsLeftToday() const {
    const int64_t now = platform::Trusted().NowTicks();
    // Division drops the fraction: 1.5 seconds left gives 1, and 0.9 gives 0 although the day has
    // not quite ended. An overdue day comes out negative and is clamped to 0.
    const int64_t left = (dayStart + kDaySeconds * platform::kTicksPerSecond - now) / platform::kTicksPerSecond;
    return static_cast<int>(std::clamp<int64_t>(left, 0, INT_MAX));
}
