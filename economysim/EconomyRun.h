// Many simulated players of each profile over many days, one after another
// (the economy is process-wide), and what they earned: per profile, the cash
// and service coins granted per player-day, the cash over the whole run, who
// reaches the redeem panel's $20.00 goal and when, and which pools run dry
// first. Every grant of every player is checked (GrantLedger); a broken
// invariant ends the run with InvariantFailure.
//
//   EconomyReport r = RunEconomy({.players = 100, .days = 30, .seed = 1}, context, stderr);
//   std::fputs(EconomyJson(r).c_str(), stdout);
//   std::ofstream(chart) << CashChartSvg(r);
//
// The same seed gives the same report, apart from its timing fields.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "economysim/PlayerLife.h"
#include "economysim/PlayerProfile.h"

namespace economysim {

struct EconomyOptions {
    int players = 100;  // of each profile
    int days = 30;
    uint64_t seed = 1;
    std::vector<PlayerProfile> profiles = PlayerProfile::All();
};

// Mean, median, 99th percentile and maximum of a set of values.
struct Figures {
    double mean = 0, median = 0, p99 = 0, max = 0;
    static Figures Of(std::vector<double> values);
};

struct PoolDryFigures {
    int rewardID = 0;
    int dayLimit = 0, lifeLimit = 0;
    bool cash = false;
    double value = 0;
    double daysDry = 0;         // share of player-days on which it reached its day limit
    double medianMinutes = 0;   // minutes of that day's play after which it did (median)
    double playersDryForLife = 0;  // share of players who reached its lifetime limit
    double medianDayForLife = 0;   // the day they did (median); 0 when none did
};

struct ProfileReport {
    std::string profile;
    int players = 0;
    Figures cashPerDay, coinsPerDay;  // per player-day: dollars, service coins
    Figures cash;                     // per player over the whole run, dollars
    double reachedGoal = 0;           // share of players whose cash reached $20.00
    double medianGoalDay = 0;         // the day they did (median); 0 when none did
    std::vector<PoolDryFigures> pools;  // those that ran dry, soonest first
    std::vector<double> meanCumulativeCash, p90CumulativeCash;  // by day
    // What the players did, per player-day.
    double taps = 0, pieces = 0, spins = 0, clears = 0, rewards = 0, ads = 0, luckyDrawPlays = 0;
};

struct EconomyReport {
    int players = 0, days = 0;
    uint64_t seed = 0;
    int64_t playerDays = 0;
    double wallSeconds = 0;
    double playerDaysPerMinute = 0;
    std::vector<ProfileReport> profiles;
};

// Progress lines go to `progress` (none when null) about once a second.
EconomyReport RunEconomy(const EconomyOptions& options, const SimulationContext& context, std::FILE* progress);
std::string EconomyText(const EconomyReport& report);
std::string EconomyJson(const EconomyReport& report);
// Cumulative cash by day per profile (mean, with the 90th percentile
// dashed) and the $20.00 goal, as an SVG picture.
std::string CashChartSvg(const EconomyReport& report);

}  // namespace economysim
