/*
 * Keeps an independent tally of what the cash service granted and compares it with the game's own
 * counters, the pool limits and the service's balance. Reported adds one event to the tallies and
 * notes its pool; Check later compares the noted pools, or all of them, and throws
 * InvariantFailure through Fail at the first mismatch. Board pools and lucky-draw pools have
 * separate counters and day starts, so the helpers choose the source by reward ID. FollowDay must
 * run before a day's tally is read or changed, because that tally is reset lazily.
 */
#include "economysim/GrantLedger.h"

#include <algorithm>
#include <cmath>

#include "common/PropCtrl.h"
#include "economy/CoinCtrl.h"
#include "economy/DataMgr.h"
#include "luckydata/JsonDataMgr.h"
#include "luckydata/LDDataCtrl.h"
#include "services/LuckyDrawReports.h"

namespace economysim {

namespace {

constexpr double kCashSlack = 1e-6;  // dollars of rounding allowed over a player's life

bool IsBoardPool(int rewardID) { return rewardID >= 1 && rewardID <= CoinCtrl::MaxRewardID; }

// A pool's row as the game's tables hold it.
struct Limits {
    bool exists = false;
    int day = 0, life = 0;
    bool cash = false;
    double value = 0;
};

// Returns a row with exists false when the tables lack the pool, which Check distinguishes from a
// pool whose limits are 0. Board IDs count from 1, so pool 1 is at index 0.
Limits LimitsOf(int rewardID) {
    if (IsBoardPool(rewardID)) {
        if (static_cast<size_t>(rewardID) > DataMgr::s_RewardPoolList.size()) return {};
        const CRewardPool& row = DataMgr::s_RewardPoolList[static_cast<size_t>(rewardID - 1)];
        return {true, row.m_DayLimit, row.m_LifeLimit, row.IsMoney(), row.m_Value};
    }
    const CLDRewardPool* row = JsonDataMgr::GetRewardPool(rewardID);
    if (!row) return {};
    return {true, row->m_DayLimit, row->m_LifeLimit, row->m_RewardType == 1, row->m_Value};
}

int64_t DayStartOf(int rewardID) { return IsBoardPool(rewardID) ? PropCtrl::s_LastRewardTime : LDDataCtrl::s_LastRewardTime; }

}  // namespace

// Notices a new day by a changed day-start stamp and zeroes the daily tallies of the whole family,
// board or lucky draw. Later calls with the same stamp return early, so grants already counted
// that day survive. Lifetime tallies are left alone.
void GrantLedger::FollowDay(int rewardID) {
    const bool board = IsBoardPool(rewardID);
    int64_t& known = board ? boardDayStart_ : luckyDayStart_;
    const int64_t now = DayStartOf(rewardID);
    if (known == now) return;
    known = now;
    const int first = board ? 1 : LDDataCtrl::startPoolIndex, last = board ? CoinCtrl::MaxRewardID : kPools;
    for (int id = first; id <= last; ++id) today_[static_cast<size_t>(id - 1)] = 0;
}

void GrantLedger::Reported(int rewardID, int granted, double /*cash*/, int64_t /*coins*/) {
    ++reported_;
    // Remembers the first event that was not granted exactly once; the failure is raised by the
    // next Check, not here.
    if (granted != 1 && !notGranted_) {
        notGranted_ = rewardID;
        notGrantedTimes_ = granted;
    }
    if (rewardID < 1 || rewardID > kPools) return;
    // The expected balance is built from the tables' values, not from the amounts passed in, so a
    // wrong payout shows up in Check.
    const Limits limits = LimitsOf(rewardID);
    if (limits.cash)
        cashReported_ += limits.value;
    else
        coinsReported_ += std::llround(limits.value);
    // Noted before the early return, so a pool whose event was refused is compared as well.
    touched_.push_back(rewardID);
    if (granted <= 0) return;
    FollowDay(rewardID);
    int& today = today_[static_cast<size_t>(rewardID - 1)];
    int& life = life_[static_cast<size_t>(rewardID - 1)];
    today += granted;
    life += granted;
    // Equality rather than "at least" makes this fire when the tally lands on the limit, not again
    // for grants beyond it.
    if (today == limits.day && onPoolDry) onPoolDry(rewardID);
    if (life == limits.life && onPoolDryForLife) onPoolDryForLife(rewardID);
}

// Does not return. A reward ID of 0 stands for a failure tied to no single pool and leaves the
// pool out of the message.
void GrantLedger::Fail(int rewardID, const std::string& what) const {
    std::string where = player_ + ", day " + std::to_string(day_);
    if (rewardID > 0) where += ", pool " + std::to_string(rewardID);
    throw InvariantFailure(where + ": " + what);
}

void GrantLedger::Check(const sandbox::CashServiceSandbox& service, bool all) {
    if (notGranted_)
        Fail(notGranted_, notGrantedTimes_ == 0 ? "the service did not grant an event the game reported"
                                                : "the service granted one event " + std::to_string(notGrantedTimes_) +
                                                      " times");
    std::vector<int> pools;
    if (all) {
        for (int id = 1; id <= kPools; ++id) pools.push_back(id);
    } else {
        pools = touched_;
        // A pool may have been reported many times since the last check; sorting first lets unique
        // drop the repeats.
        std::sort(pools.begin(), pools.end());
        pools.erase(std::unique(pools.begin(), pools.end()), pools.end());
    }
    // The queue is read at the first lucky-draw pool and reused, so a check reads it at most once.
    std::vector<int> waiting;
    bool waitingRead = false;
    for (int id : pools) {
        const Limits limits = LimitsOf(id);
        if (!limits.exists) {
            if (life_[static_cast<size_t>(id - 1)] > 0) Fail(id, "the service granted an event of a pool the tables do not hold");
            continue;
        }
        // The day may have turned since this pool's last event, and a stale tally would then
        // disagree with the game's count.
        FollowDay(id);
        const int today = today_[static_cast<size_t>(id - 1)], life = life_[static_cast<size_t>(id - 1)];
        if (today > limits.day)
            Fail(id, "the service granted " + std::to_string(today) + " today, above the day limit " +
                         std::to_string(limits.day));
        if (life > limits.life)
            Fail(id, "the service granted " + std::to_string(life) + " in the player's life, above the lifetime limit " +
                         std::to_string(limits.life));
        int countedToday, countedLife, inQueue = 0;
        if (IsBoardPool(id)) {
            countedToday = PropCtrl::GetTodayRewardCount(id);
            countedLife = PropCtrl::GetLifeRewardCount(id);
        } else {
            countedToday = LDDataCtrl::s_Pools.TodayCount(id);
            countedLife = LDDataCtrl::s_Pools.LifeCount(id);
            if (!waitingRead) {
                waiting = LuckyDrawReports::Waiting();
                waitingRead = true;
            }
            // Events still waiting are already in the game's count but not in the service's. A
            // count of 5 therefore matches 4 grants with 1 waiting; for board pools the two must
            // be equal.
            inQueue = static_cast<int>(std::count(waiting.begin(), waiting.end(), id));
        }
        if (countedToday > limits.day || countedLife > limits.life)
            Fail(id, "the game counted " + std::to_string(countedToday) + " today and " + std::to_string(countedLife) +
                         " in life, above the limits " + std::to_string(limits.day) + " and " +
                         std::to_string(limits.life));
        if (countedToday != today + inQueue || countedLife != life + inQueue)
            Fail(id, "the game counted " + std::to_string(countedToday) + " today and " + std::to_string(countedLife) +
                         " in life, the service granted " + std::to_string(today) + " and " + std::to_string(life) +
                         (inQueue ? " with " + std::to_string(inQueue) + " waiting to be reported" : std::string()));
    }
    // Reached only when the pools passed, so the next check starts with the events reported after
    // this one.
    touched_.clear();
    if (service.grantedEvents() != reported_)
        Fail(0, "the service granted " + std::to_string(service.grantedEvents()) + " events, the game reported " +
                    std::to_string(reported_));
    // Cash is a sum of doubles and gets a small tolerance; coins are integers and must match
    // exactly.
    if (std::abs(service.cash() - cashReported_) > kCashSlack || service.coin() != coinsReported_)
        Fail(0, "the service holds " + std::to_string(service.cash()) + " cash and " + std::to_string(service.coin()) +
                    " coins, the events the game reported are worth " + std::to_string(cashReported_) + " and " +
                    std::to_string(coinsReported_));
    if (service.cash() < -kCashSlack || service.coin() < 0) Fail(0, "the service's balance is below 0");
    if (CoinCtrl::sInstance && CoinCtrl::sInstance->curCoinAmount < 0) Fail(0, "the coin balance is below 0");
}

}  // namespace economysim
