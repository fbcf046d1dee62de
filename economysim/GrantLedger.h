// The payout invariants of one simulated player, kept from the service's
// side: every event the game reports is written down with what the
// cash-reward service granted for it, and after every grant the books are
// checked against the pool tables and the game's own counts:
//   - no pool's grants today above its day limit, none over the player's
//     life above its lifetime limit (the service's grants and the game's counts);
//   - the game's count of each pool equals what the service granted for it
//     (for the lucky draw: granted, or counted and waiting to be reported);
//   - the service granted each event once, and its totals (events, cash,
//     coins) equal those of the events the game reported;
//   - no balance below 0 (the game's coins, the service's cash and coins).
// A broken invariant is a hard failure: InvariantFailure names the player,
// the day and the pool.
//
//   GrantLedger ledger("engaged #12");
//   PlayerServices services(resources, build, &ledger);    // tells it every reported event
//   ledger.SetDay(3);
//   ... a grant ...
//   ledger.Check(services.cash());                          // throws InvariantFailure
//
// "Today" is the game's own day: board pools (1-18) follow the game day
// (PropCtrl), lucky-draw pools (19-59) the lucky-draw day (LDDataCtrl).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "economysim/PlayerServices.h"

namespace economysim {

class InvariantFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GrantLedger : public GrantObserver {
public:
    static constexpr int kPools = 59;  // reward IDs 1..59

    explicit GrantLedger(std::string player) : player_(std::move(player)) {}

    // The simulation day (1-based) the player is in, for the failures' text.
    void SetDay(int day) { day_ = day; }
    // Called for every pool whose day limit the service's grants reached
    // with this grant (the pool ran dry today).
    std::function<void(int rewardID)> onPoolDry;
    std::function<void(int rewardID)> onPoolDryForLife;

    void Reported(int rewardID, int granted, double cash, int64_t coins) override;
    // Checks the pools written down since the last check, and the totals and
    // balances; `all` checks every pool.
    void Check(const sandbox::CashServiceSandbox& service, bool all = false);

    int64_t reported() const { return reported_; }
    // Events the service granted for a pool over the player's life.
    int LifeGrants(int rewardID) const { return rewardID >= 1 && rewardID <= kPools ? life_[static_cast<size_t>(rewardID - 1)] : 0; }
    double cashReported() const { return cashReported_; }
    int64_t coinsReported() const { return coinsReported_; }

private:
    [[noreturn]] void Fail(int rewardID, const std::string& what) const;
    // The game's day start for the pool's family; a new one starts today's books afresh.
    void FollowDay(int rewardID);

    std::string player_;
    int day_ = 0;
    std::array<int, kPools> today_{}, life_{};  // the service's grants by pool, entry ID - 1
    int64_t boardDayStart_ = -1, luckyDayStart_ = -1;
    std::vector<int> touched_;  // pools with grants since the last check
    int64_t reported_ = 0;       // events the game reported
    double cashReported_ = 0;    // what they are worth by the tables
    int64_t coinsReported_ = 0;
    int notGranted_ = 0;        // the first event the service did not grant once, 0 for none
    int notGrantedTimes_ = 0;
};

}  // namespace economysim
