/*
 * Plays the simulated players one at a time and boils their lives down to a report, which is then
 * rendered as JSON, plain text or an SVG chart. RunEconomy drives the work: it derives a seed per
 * player, collects the results of one profile, and hands them to Summarise before starting the
 * next profile. Summarise turns raw per-day lists into averages, quantiles and a ranked list of
 * pools that ran dry, using Figures::Of and Percentile. The three writers read the finished report
 * and change nothing in it. Pool limits and values come from process-wide tables, so they are
 * copied once a game has been played and passed along from there.
 */
#include "economysim/EconomyRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <numeric>

#include "economy/CoinCtrl.h"
#include "economy/DataMgr.h"
#include "luckydata/JsonDataMgr.h"
#include "platform/JsonWriter.h"

namespace economysim {

namespace {

// Interpolates linearly between the two nearest ranks, so the input must be sorted ascending and p
// must lie in 0..1. For {1, 2, 3, 4} and p = 0.5, x is 1.5 and the result is 2 + (3 - 2) * 0.5 =
// 2.5. An empty set gives 0.
double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const double x = p * static_cast<double>(sorted.size() - 1);
    const size_t i = static_cast<size_t>(x);
    // Covers p = 1 and a single value, where there is no upper neighbour to interpolate towards.
    if (i + 1 >= sorted.size()) return sorted.back();
    return sorted[i] + (sorted[i + 1] - sorted[i]) * (x - static_cast<double>(i));
}

// Gives a player a seed that depends on the run's seed, the profile's position in the options and
// the player's index, and not on how many players there are. Raising the player count therefore
// keeps the earlier players' lives, while reordering the profiles changes them. The arithmetic is
// unsigned, so overflow wraps by definition.
uint64_t PlayerSeed(uint64_t seed, size_t profile, int player) {
    uint64_t x = seed * 0x100000001b3ULL + profile * 0x9e3779b97f4a7c15ULL + static_cast<uint64_t>(player) * 0xbf58476d1ce4e5b9ULL;
    // Folds the high bits into the low ones, which the multiplications alone leave poorly mixed,
    // since carries travel upwards only.
    x ^= x >> 31;
    return x * 0x94d049bb133111ebULL;
}

// A pool's row as the tables give it (read while the last player's game was loaded).
struct PoolRow {
    int day = 0, life = 0;
    bool cash = false;
    double value = 0;
};

// Merges the board's pools and the lucky-draw pools into one map keyed by reward ID, with the same
// row shape for both. It reads global tables, so a game must have loaded them first.
std::map<int, PoolRow> PoolRows() {
    std::map<int, PoolRow> rows;
    for (size_t i = 0; i < DataMgr::s_RewardPoolList.size(); ++i) {
        const CRewardPool& r = DataMgr::s_RewardPoolList[i];
        // The list counts from 0 and reward IDs from 1, so the row at index 0 is pool 1.
        rows[static_cast<int>(i) + 1] = {r.m_DayLimit, r.m_LifeLimit, r.IsMoney(), r.m_Value};
    }
    // IDs in this range without a row are left out of the map, and Summarise then keeps zero
    // limits for them.
    for (int id = 19; id <= 59; ++id)
        if (const CLDRewardPool* r = JsonDataMgr::GetRewardPool(id))
            rows[id] = {r->m_DayLimit, r->m_LifeLimit, r->m_RewardType == 1, r->m_Value};
    return rows;
}

// Flattens the players' results into sample lists, then reduces the lists to figures. Each result
// is one player, and its cash and coins lists run in parallel with one entry per day. With no
// results the shares, averages and figures stay 0 and no pools are listed.
ProfileReport Summarise(const PlayerProfile& profile, const std::vector<PlayerLife::Result>& results, int days,
                        const std::map<int, PoolRow>& rows) {
    ProfileReport r;
    r.profile = profile.name;
    r.players = static_cast<int>(results.size());
    std::vector<double> cashDays, coinDays, cash, goalDays;
    std::map<int, std::vector<double>> dryMinutes, lifeDays;
    // One bucket per day, holding every player's running total at the end of that day.
    std::vector<std::vector<double>> cumulative(static_cast<size_t>(days));
    double playerDays = 0;
    for (const PlayerLife::Result& p : results) {
        double total = 0;
        for (size_t d = 0; d < p.cash.size(); ++d) {
            cashDays.push_back(p.cash[d]);
            coinDays.push_back(static_cast<double>(p.coins[d]));
            total += p.cash[d];
            // The running total is pushed, not the day's own cash. A player earning 1, 0 and 2
            // dollars adds 1, 1 and 3 to the first three buckets.
            if (d < cumulative.size()) cumulative[d].push_back(total);
        }
        cash.push_back(total);
        // A day of 0 means the goal was not reached. Leaving those players out keeps the median
        // day a figure about those who got there.
        if (p.dayReached20) goalDays.push_back(p.dayReached20);
        for (const PlayerLife::PoolDry& dry : p.dry) dryMinutes[dry.rewardID].push_back(dry.minutes);
        for (const PlayerLife::PoolDry& dry : p.dryForLife) lifeDays[dry.rewardID].push_back(dry.day);
        // Counts the days present in the result, which is the divisor for the averages below.
        playerDays += static_cast<double>(p.cash.size());
        r.taps += static_cast<double>(p.taps);
        r.pieces += static_cast<double>(p.pieces);
        r.spins += static_cast<double>(p.spins);
        r.clears += static_cast<double>(p.clears);
        r.rewards += static_cast<double>(p.rewardsReported);
        r.ads += static_cast<double>(p.ads);
        r.luckyDrawPlays += static_cast<double>(p.luckyDrawPlays);
    }
    // The fields hold sums over all players up to here and become averages per player-day. For
    // example, 18000 taps over 2 players of 30 days each are 18000 / 60 = 300. The guard avoids
    // dividing by 0 when no day was played.
    if (playerDays > 0)
        for (double* f : {&r.taps, &r.pieces, &r.spins, &r.clears, &r.rewards, &r.ads, &r.luckyDrawPlays}) *f /= playerDays;
    r.cashPerDay = Figures::Of(cashDays);
    r.coinsPerDay = Figures::Of(coinDays);
    r.cash = Figures::Of(cash);
    // With 25 of 100 players at the goal this is 0.25.
    r.reachedGoal = results.empty() ? 0 : static_cast<double>(goalDays.size()) / static_cast<double>(results.size());
    r.medianGoalDay = Figures::Of(goalDays).median;
    for (std::vector<double>& day : cumulative) {
        // Percentile needs sorted input. The 90th percentile is taken for each day separately, so
        // the resulting curve need not follow a single player.
        std::sort(day.begin(), day.end());
        r.meanCumulativeCash.push_back(day.empty() ? 0 : std::accumulate(day.begin(), day.end(), 0.0) / static_cast<double>(day.size()));
        r.p90CumulativeCash.push_back(Percentile(day, 0.9));
    }
    // Builds the union of pools found in either list, since a pool may have reached its day limit
    // without its lifetime limit, or the reverse. The map removes duplicates.
    std::map<int, bool> pools;
    for (const auto& [id, m] : dryMinutes) pools[id] = true;
    for (const auto& [id, d] : lifeDays) pools[id] = true;
    for (const auto& [id, unused] : pools) {
        PoolDryFigures f;
        f.rewardID = id;
        if (auto row = rows.find(id); row != rows.end()) {
            f.dayLimit = row->second.day;
            f.lifeLimit = row->second.life;
            f.cash = row->second.cash;
            f.value = row->second.value;
        }
        if (auto m = dryMinutes.find(id); m != dryMinutes.end()) {
            // Share of player-days on which the pool ran dry: 45 records over 3000 player-days
            // give 0.015.
            f.daysDry = playerDays > 0 ? static_cast<double>(m->second.size()) / playerDays : 0;
            f.medianMinutes = Figures::Of(m->second).median;
        }
        if (auto d = lifeDays.find(id); d != lifeDays.end()) {
            // The divisor cannot be 0 here, because an entry in lifeDays came from a result.
            f.playersDryForLife = static_cast<double>(d->second.size()) / static_cast<double>(results.size());
            f.medianDayForLife = Figures::Of(d->second).median;
        }
        r.pools.push_back(f);
    }
    // Soonest first: the pools that run dry on most days, earliest in the day.
    std::sort(r.pools.begin(), r.pools.end(), [](const PoolDryFigures& a, const PoolDryFigures& b) {
        // Pools that reached a day limit come before those that reached only a lifetime limit. How
        // large the share is does not matter here, only whether it is above 0.
        if ((a.daysDry > 0) != (b.daysDry > 0)) return a.daysDry > 0;
        // Among pools with dry days the shorter median time wins: one dry after 10 minutes on 5 %
        // of days precedes one dry after 30 minutes on 90 %.
        if (a.daysDry > 0 && a.medianMinutes != b.medianMinutes) return a.medianMinutes < b.medianMinutes;
        if (a.medianDayForLife != b.medianDayForLife) return a.medianDayForLife < b.medianDayForLife;
        // Reward IDs are unique in the list, so this last key makes the order total and the report
        // repeatable, although std::sort is not stable.
        return a.rewardID < b.rewardID;
    });
    return r;
}

// Writes one nested object under the key, so the caller must have an object open in the writer.
void WriteFigures(platform::JsonWriter& w, const char* key, const Figures& f) {
    w.Key(key).BeginObject();
    w.Key("mean").Double(f.mean);
    w.Key("median").Double(f.median);
    w.Key("p99").Double(f.p99);
    w.Key("max").Double(f.max);
    w.EndObject();
}

std::string Dollars(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", v);
    return text;
}

// The number of decimals is passed through the format's star, so 12.345 with 1 decimal becomes
// 12.3 and with 0 decimals 12.
std::string Fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

}  // namespace

// Takes the values by copy because it sorts them, which leaves the caller's list in its order. An
// empty set yields zeros, so a 0 can also mean that there was nothing to measure.
Figures Figures::Of(std::vector<double> values) {
    Figures f;
    if (values.empty()) return f;
    std::sort(values.begin(), values.end());
    f.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    f.median = Percentile(values, 0.5);
    f.p99 = Percentile(values, 0.99);
    f.max = values.back();
    return f;
}

// Plays the profiles in order and their players in order. Nothing here catches an exception, so a
// failure inside a player's life ends the run without a report. The clock is monotonic, so changes
// to the system time do not disturb the timing fields.
EconomyReport RunEconomy(const EconomyOptions& options, const SimulationContext& context, std::FILE* progress) {
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    auto lastProgress = begin;
    EconomyReport report;
    report.players = options.players;
    report.days = options.days;
    report.seed = options.seed;
    const int total = options.players * static_cast<int>(options.profiles.size());
    int done = 0;
    std::map<int, PoolRow> rows;
    for (size_t p = 0; p < options.profiles.size(); ++p) {
        const PlayerProfile& profile = options.profiles[p];
        std::vector<PlayerLife::Result> results;
        for (int i = 0; i < options.players; ++i) {
            const uint64_t seed = PlayerSeed(options.seed, p, i);
            // The life exists for one iteration, so it is destroyed before the next player's is
            // built, as the shared economy state requires.
            PlayerLife life(context, profile, profile.name + " player " + std::to_string(i + 1), seed);
            results.push_back(life.Play(options.days));
            // Read while this player's life is still in scope, and kept for the remaining players
            // and profiles. An empty result is tried again after the next player.
            if (rows.empty()) rows = PoolRows();
            ++done;
            report.playerDays += options.days;
            const auto now = Clock::now();
            // Prints at most about once a second, plus a closing line after the last player
            // however soon it comes.
            if (progress && (std::chrono::duration<double>(now - lastProgress).count() >= 1 || done == total)) {
                lastProgress = now;
                const double seconds = std::chrono::duration<double>(now - begin).count();
                std::fprintf(progress, "economy: %d of %d players (%s), %lld player-days, %.0f s, %.0f player-days a minute\n",
                             done, total, profile.name.c_str(), static_cast<long long>(report.playerDays), seconds,
                             seconds > 0 ? static_cast<double>(report.playerDays) * 60 / seconds : 0);
                std::fflush(progress);
            }
        }
        // Summarising here lets the per-player results of this profile be freed before the next
        // one starts.
        report.profiles.push_back(Summarise(profile, results, options.days, rows));
    }
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
    report.playerDaysPerMinute = report.wallSeconds > 0 ? static_cast<double>(report.playerDays) * 60 / report.wallSeconds : 0;
    return report;
}

// Profiles become an object keyed by profile name, while days and pools are arrays in order.
std::string EconomyJson(const EconomyReport& r) {
    platform::JsonWriter w;
    w.BeginObject();
    w.Key("players").Int(r.players);
    w.Key("days").Int(r.days);
    w.Key("seed").Int(static_cast<int64_t>(r.seed));
    w.Key("player_days").Int(r.playerDays);
    w.Key("wall_seconds").Double(r.wallSeconds);
    w.Key("player_days_per_minute").Double(r.playerDaysPerMinute);
    w.Key("cash_goal").Double(PlayerLife::kCashGoal);
    w.Key("profiles").BeginObject();
    for (const ProfileReport& p : r.profiles) {
        w.Key(p.profile).BeginObject();
        w.Key("players").Int(p.players);
        WriteFigures(w, "cash_per_player_day", p.cashPerDay);
        WriteFigures(w, "coins_per_player_day", p.coinsPerDay);
        WriteFigures(w, "lifetime_cash", p.cash);
        w.Key("reached_goal_share").Double(p.reachedGoal);
        w.Key("reached_goal_median_day");
        // Null tells a goal nobody reached from a real day; the stored median would be 0.
        if (p.reachedGoal > 0)
            w.Double(p.medianGoalDay);
        else
            w.Null();
        w.Key("pools_dry_first").BeginArray();
        for (const PoolDryFigures& f : p.pools) {
            w.BeginObject();
            w.Key("pool").Int(f.rewardID);
            w.Key("cash").Bool(f.cash);
            w.Key("value").Double(f.value);
            w.Key("day_limit").Int(f.dayLimit);
            w.Key("life_limit").Int(f.lifeLimit);
            w.Key("share_of_days_dry").Double(f.daysDry);
            w.Key("median_minutes_to_dry").Double(f.medianMinutes);
            w.Key("share_of_players_dry_for_life").Double(f.playersDryForLife);
            w.Key("median_day_dry_for_life").Double(f.medianDayForLife);
            w.EndObject();
        }
        w.EndArray();
        // Index 0 is day 1.
        w.Key("mean_cumulative_cash").BeginArray();
        for (double v : p.meanCumulativeCash) w.Double(v);
        w.EndArray();
        w.Key("per_player_day").BeginObject();
        w.Key("taps").Double(p.taps);
        w.Key("pieces").Double(p.pieces);
        w.Key("slot_spins").Double(p.spins);
        w.Key("court_clears").Double(p.clears);
        w.Key("rewards_reported").Double(p.rewards);
        w.Key("rewarded_videos").Double(p.ads);
        w.Key("lucky_draw_prizes").Double(p.luckyDrawPlays);
        w.EndObject();
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    return w.Text() + "\n";
}

// The opening line can state that no invariant broke because a broken one would have thrown before
// a report existed.
std::string EconomyText(const EconomyReport& r) {
    const std::string who = std::to_string(r.players) + (r.players == 1 ? " player" : " players") +
                            (r.profiles.size() == 1 ? " (" + r.profiles.front().profile + ")" : " of each profile");
    std::string text = who + " over " + std::to_string(r.days) + (r.days == 1 ? " day" : " days") + " (seed " +
                       std::to_string(r.seed) + "): " + std::to_string(r.playerDays) +
                       " player-days in " + Fixed(r.wallSeconds, 1) + " s, " + Fixed(r.playerDaysPerMinute, 0) +
                       " player-days a minute; every grant checked, no invariant broken\n";
    auto figures = [](const Figures& f, bool dollars) {
        auto v = [dollars](double x) { return dollars ? Dollars(x) : Fixed(x, 0); };
        return "mean " + v(f.mean) + ", median " + v(f.median) + ", 99th percentile " + v(f.p99) + ", max " + v(f.max);
    };
    for (const ProfileReport& p : r.profiles) {
        text += "\n" + p.profile + " (" + std::to_string(p.players) + (p.players == 1 ? " player)\n" : " players)\n");
        text += "  cash a player-day:       " + figures(p.cashPerDay, true) + "\n";
        text += "  service coins a day:     " + figures(p.coinsPerDay, false) + "\n";
        const std::string lifeLabel = "  cash after " + std::to_string(r.days) + (r.days == 1 ? " day:" : " days:");
        // Pads the label to 27 columns, the width of the fixed labels around it. "  cash after 30
        // days:" has 21 characters and gets 6 spaces; a label of 27 or more still gets one.
        text += lifeLabel + std::string(lifeLabel.size() < 27 ? 27 - lifeLabel.size() : 1, ' ') + figures(p.cash, true) + "\n";
        text += "  reached $20.00:          " + Fixed(p.reachedGoal * 100, 1) + " % of players" +
                (p.reachedGoal > 0 ? ", on day " + Fixed(p.medianGoalDay, 0) + " (median)" : std::string()) + "\n";
        text += "  a day:                   " + Fixed(p.taps, 0) + " taps, " + Fixed(p.pieces, 0) + " pieces, " +
                Fixed(p.spins, 0) + " slot spins, " + Fixed(p.clears, 1) + " court clears, " + Fixed(p.rewards, 0) +
                " board rewards and " + Fixed(p.luckyDrawPlays, 0) + " lucky-draw prizes reported, " + Fixed(p.ads, 1) +
                " videos\n";
        text += "  pools dry first:        ";
        int shown = 0;
        for (const PoolDryFigures& f : p.pools) {
            // Lists at most six pools, in the order Summarise gave them. Pools that reached only a
            // lifetime limit are skipped.
            if (f.daysDry <= 0 || shown == 6) continue;
            text += std::string(shown ? "," : "") + " " + std::to_string(f.rewardID) + " (" +
                    (f.cash ? Dollars(f.value) : Fixed(f.value, 0) + " coins") + " x" + std::to_string(f.dayLimit) +
                    ": " + Fixed(f.daysDry * 100, 0) + " % of days, after " + Fixed(f.medianMinutes, 0) + " min)";
            ++shown;
        }
        text += shown ? "\n" : " none\n";
    }
    return text;
}

// Builds the picture as text in a fixed 800 by 500 canvas. The margins leave a plot of 580 by 400,
// and the wide right one holds the goal's label and the legend.
std::string CashChartSvg(const EconomyReport& r) {
    constexpr double kWidth = 800, kHeight = 500, kLeft = 70, kRight = 150, kTop = 40, kBottom = 60;
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // Starts 10 % above the goal so that its line fits even when nobody earns much, then grows to
    // leave 5 % above the highest 90th percentile.
    double top = PlayerLife::kCashGoal * 1.1;
    for (const ProfileReport& p : r.profiles)
        for (double v : p.p90CumulativeCash) top = std::max(top, v * 1.05);
    const int days = std::max(1, r.days);
    // Day 1 sits on the left edge and the last day on the right: in a 30-day run, x goes from 70
    // to 650. The inner maximum avoids dividing by 0 in a one-day run.
    auto x = [&](double day) { return kLeft + plotW * (day - 1) / std::max(1, days - 1); };
    // SVG's y grows downwards, hence the 1 minus: 0 dollars lands at 440 and the top of the scale
    // at 40.
    auto y = [&](double dollars) { return kTop + plotH * (1 - dollars / top); };
    const char* colours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e"};
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(kWidth, 0) + "\" height=\"" +
                      Fixed(kHeight, 0) + "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"13\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + Fixed(kLeft, 0) + "\" y=\"24\" font-size=\"16\">Cash granted, cumulative by day (" +
           std::to_string(r.players) + " players of each profile)</text>\n";
    // Grid and axes.
    const double step = top > 40 ? 10 : top > 16 ? 5 : top > 6 ? 2 : 1;
    // With a top of 22 the step is 5, giving lines at 0, 5, 10, 15 and 20. The small tolerance
    // keeps a line that falls exactly on the top despite rounding.
    for (double v = 0; v <= top + 1e-9; v += step) {
        svg += "<line x1=\"" + Fixed(kLeft, 1) + "\" y1=\"" + Fixed(y(v), 1) + "\" x2=\"" + Fixed(kLeft + plotW, 1) +
               "\" y2=\"" + Fixed(y(v), 1) + "\" stroke=\"#e0e0e0\"/>\n";
        svg += "<text x=\"" + Fixed(kLeft - 8, 1) + "\" y=\"" + Fixed(y(v) + 4, 1) + "\" text-anchor=\"end\">" +
               Dollars(v) + "</text>\n";
    }
    const int dayStep = days > 60 ? 10 : days > 20 ? 5 : days > 10 ? 2 : 1;
    // The first stride is one shorter, so labels after day 1 fall on multiples of the step: 1, 5,
    // 10, 15 and so on for 30 days.
    for (int d = 1; d <= days; d += (d == 1 && dayStep > 1 ? dayStep - 1 : dayStep))
        svg += "<text x=\"" + Fixed(x(d), 1) + "\" y=\"" + Fixed(kTop + plotH + 20, 1) + "\" text-anchor=\"middle\">" +
               std::to_string(d) + "</text>\n";
    svg += "<text x=\"" + Fixed(kLeft + plotW / 2, 1) + "\" y=\"" + Fixed(kHeight - 15, 1) +
           "\" text-anchor=\"middle\">day</text>\n";
    svg += "<line x1=\"" + Fixed(kLeft, 1) + "\" y1=\"" + Fixed(kTop + plotH, 1) + "\" x2=\"" + Fixed(kLeft + plotW, 1) +
           "\" y2=\"" + Fixed(kTop + plotH, 1) + "\" stroke=\"black\"/>\n";
    svg += "<line x1=\"" + Fixed(kLeft, 1) + "\" y1=\"" + Fixed(kTop, 1) + "\" x2=\"" + Fixed(kLeft, 1) + "\" y2=\"" +
           Fixed(kTop + plotH, 1) + "\" stroke=\"black\"/>\n";
    // The goal.
    svg += "<line x1=\"" + Fixed(kLeft, 1) + "\" y1=\"" + Fixed(y(PlayerLife::kCashGoal), 1) + "\" x2=\"" +
           Fixed(kLeft + plotW, 1) + "\" y2=\"" + Fixed(y(PlayerLife::kCashGoal), 1) +
           "\" stroke=\"black\" stroke-width=\"1.5\" stroke-dasharray=\"2,4\"/>\n";
    svg += "<text x=\"" + Fixed(kLeft + plotW + 6, 1) + "\" y=\"" + Fixed(y(PlayerLife::kCashGoal) + 4, 1) +
           "\">redeem goal $20.00</text>\n";
    for (size_t i = 0; i < r.profiles.size(); ++i) {
        const ProfileReport& p = r.profiles[i];
        // Colours repeat from the sixth profile on.
        const char* colour = colours[i % std::size(colours)];
        // The extra attributes are appended straight after a closing quote, so a non-empty string
        // must begin with a space.
        auto path = [&](const std::vector<double>& values, const char* extra) {
            std::string points;
            for (size_t d = 0; d < values.size(); ++d) {
                if (d) points += ' ';
                // Values are indexed from 0 while the axis starts at day 1.
                points += Fixed(x(static_cast<double>(d + 1)), 1);
                points += ',';
                points += Fixed(y(values[d]), 1);
            }
            return "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"2\"" + extra +
                   " points=\"" + points + "\"/>\n";
        };
        svg += path(p.meanCumulativeCash, "");
        svg += path(p.p90CumulativeCash, " stroke-dasharray=\"6,4\" stroke-opacity=\"0.7\"");
        // Legend entries are 40 apart: the first key line is drawn at y = 100, the second at 140.
        const double labelY = kTop + 20 + 40 * static_cast<double>(i);
        svg += "<line x1=\"" + Fixed(kLeft + plotW + 10, 1) + "\" y1=\"" + Fixed(labelY + 40, 1) + "\" x2=\"" +
               Fixed(kLeft + plotW + 30, 1) + "\" y2=\"" + Fixed(labelY + 40, 1) + "\" stroke=\"" + colour +
               "\" stroke-width=\"2\"/>\n";
        svg += "<text x=\"" + Fixed(kLeft + plotW + 36, 1) + "\" y=\"" + Fixed(labelY + 44, 1) + "\">" + p.profile +
               "</text>\n";
    }
    // Placed below the last legend entry by counting the profiles: with two, this line is at y =
    // 190 and the last key at 140.
    svg += "<text x=\"" + Fixed(kLeft + plotW + 10, 1) + "\" y=\"" + Fixed(kTop + 40 * (r.profiles.size() + 1) + 30, 1) +
           "\" font-size=\"11\">solid: mean</text>\n";
    svg += "<text x=\"" + Fixed(kLeft + plotW + 10, 1) + "\" y=\"" + Fixed(kTop + 40 * (r.profiles.size() + 1) + 46, 1) +
           "\" font-size=\"11\">dashed: 90th percentile</text>\n";
    svg += "</svg>\n";
    return svg;
}

}  // namespace economysim
