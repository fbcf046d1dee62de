/*
 * Measures from piece traces how pieces leave the board and stores the result as a JSON table.
 * Estimate sorts each piece by origin or by its part in a court clear, then reduces each group to
 * a Fate: the share leaving by each exit and the quantiles of the delay. Json writes the table,
 * Parse and LoadShipped read it back with checks, and FateOf and Quantile look values up in it.
 * Delay lists hold evenly spaced quantiles, so Quantiles, which makes them, and Quantile, which
 * interpolates in them, must agree on that spacing.
 */
#include "economysim/BoardCalibration.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/Json.h"
#include "platform/Platform.h"

namespace {

// The origins a table holds, in the order it writes them; the first three must be there.
constexpr std::array<PieceOrigin, 7> kOrigins = {PieceOrigin::Tap,      PieceOrigin::CoinPrize,  PieceOrigin::Layout,
                                                 PieceOrigin::CashPrize, PieceOrigin::Fruit,     PieceOrigin::SuperShake,
                                                 PieceOrigin::BigCoin};
// Counts from the front of kOrigins, so reordering that array changes which origins Parse insists
// on. CoinPrize has to stay among them because FateOf falls back to it.
constexpr size_t kRequiredOrigins = 3;
// Indexed like Fate::share and Fate::delay, so the order must agree with the indices ExitIndex
// returns. The names are also the JSON keys.
constexpr std::array<const char*, BoardCalibration::kExits> kExitNames = {"box", "ledge", "side"};
constexpr double kClearSlack = 0.1;  // seconds after a clear's level-up that still belong to it
constexpr double kSameFrame = 0.005;  // seconds: times of one frame (traces are written to the millisecond)

// One piece's observation: its time on the board and how that ended (an
// exit, or -1: censored, it could still have left).
struct Observation {
    double seconds;
    int exit;
};

// Takes (time, weight) pairs and returns kQuantiles times, from the earliest to the latest, at
// equal steps of cumulative weight. Times 2, 5 and 9 of weight 1 each, read at five quantiles,
// have the targets 0, 0.75, 1.5, 2.25 and 3 and give 2, 2, 5, 9, 9.
std::vector<double> Quantiles(std::vector<std::pair<double, double>> points) {
    std::sort(points.begin(), points.end());
    double total = 0;
    for (const auto& [t, mass] : points) total += mass;
    std::vector<double> q;
    // An exit nobody took has an empty list, which ReadFate accepts beside a share of 0.
    if (points.empty() || total <= 0) return q;
    double cumulative = 0;
    size_t i = 0;
    for (int k = 0; k < BoardCalibration::kQuantiles; ++k) {
        // The targets rise with k, so i never moves back. The small tolerance in the loop below
        // keeps a rounding error in the sum from skipping to the next point when the target is
        // reached exactly.
        const double target = total * k / (BoardCalibration::kQuantiles - 1);
        while (i + 1 < points.size() && cumulative + points[i].second < target - total * 1e-12) cumulative += points[i++].second;
        q.push_back(points[i].first);
    }
    return q;
}

// The cumulative incidence of each exit (Aalen-Johansen): at each time with
// pieces leaving, the share still on the board times the share of those at
// risk that leave by that exit.
BoardCalibration::Fate IncidenceOf(std::vector<Observation> obs) {
    BoardCalibration::Fate fate;
    fate.pieces = static_cast<int64_t>(obs.size());
    // Ties: exits before censoring.
    std::sort(obs.begin(), obs.end(), [](const Observation& a, const Observation& b) {
        return a.seconds != b.seconds ? a.seconds < b.seconds : a.exit > b.exit;
    });
    std::array<std::vector<std::pair<double, double>>, BoardCalibration::kExits> mass;
    // The estimated chance that a piece is still on the board just before the time being handled.
    double stillOn = 1;
    // Censored pieces count only while they were watched. With a box exit at 2 s, a censoring at 4
    // s and a ledge exit at 6 s, the box gets 1 * 1/3, the piece at 4 s only lowers the number at
    // risk from 2 to 1, and the ledge gets 2/3 * 1/1. A plain count would give the ledge 1/3.
    size_t atRisk = obs.size();
    for (size_t i = 0; i < obs.size();) {
        size_t j = i;
        std::array<int, BoardCalibration::kExits> left{};
        int censored = 0;
        // Gathers all observations of the same time, so that exits at one moment share the same
        // atRisk and stillOn.
        for (; j < obs.size() && obs[j].seconds == obs[i].seconds; ++j) {
            if (obs[j].exit >= 0)
                ++left[static_cast<size_t>(obs[j].exit)];
            else
                ++censored;
        }
        const int leaving = left[0] + left[1] + left[2];
        if (leaving > 0) {
            for (size_t e = 0; e < left.size(); ++e)
                if (left[e]) mass[e].emplace_back(obs[i].seconds, stillOn * left[e] / static_cast<double>(atRisk));
            stillOn *= 1 - leaving / static_cast<double>(atRisk);
        }
        // Subtracted after the shares are worked out: a piece censored at this very time was still
        // at risk in it.
        atRisk -= static_cast<size_t>(leaving + censored);
        i = j;
    }
    for (size_t e = 0; e < mass.size(); ++e) {
        // The shares add up to 1 less the final stillOn, so they stay below 1 when a piece with
        // the longest time was censored. The delays are relative to their own exit, since
        // Quantiles scales by the total weight it is given.
        for (const auto& [t, m] : mass[e]) fate.share[e] += m;
        fate.delay[e] = Quantiles(mass[e]);
    }
    return fate;
}

// Board and Cleared both give -1: the piece did not leave by itself, so its time is only a lower
// limit.
int ExitIndex(PieceExit exit) {
    switch (exit) {
        case PieceExit::Box: return BoardCalibration::Box;
        case PieceExit::Ledge: return BoardCalibration::Ledge;
        case PieceExit::Side: return BoardCalibration::Side;
        default: return -1;
    }
}

// --- JSON ---

std::string Number(double v, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string NumberList(const std::vector<double>& values, int decimals) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + Number(values[i], decimals);
    return out + "]";
}

// Shares get 4 decimals and delays 2; the tolerance on the sum in ReadFate relies on the former.
std::string FateJson(const BoardCalibration::Fate& fate, const std::string& indent) {
    std::string out = "{\"pieces\": " + std::to_string(fate.pieces);
    for (size_t e = 0; e < kExitNames.size(); ++e) out += std::string(", \"") + kExitNames[e] + "\": " + Number(fate.share[e], 4);
    for (size_t e = 0; e < kExitNames.size(); ++e)
        out += ",\n" + indent + "  \"" + kExitNames[e] + "_delay\": " + NumberList(fate.delay[e], 2);
    return out + "}";
}

std::optional<double> ReadNumber(const platform::JsonValue& v) {
    if (!v.IsNumber()) return std::nullopt;
    const std::string text = v.Text();
    double d = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    // The whole text must be used up, and a number too large for a double, such as 1e999, is
    // refused through ec.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

// Reads a fate; "" or what is wrong with it.
std::string ReadFate(const platform::JsonValue& v, BoardCalibration::Fate& fate) {
    if (!v.IsObject()) return "not an object";
    const std::optional<platform::JsonValue> pieces = v.Get("pieces");
    const std::optional<int64_t> count = pieces ? pieces->AsInt64() : std::nullopt;
    if (!count || *count < 0) return "\"pieces\" is not a count";
    fate.pieces = *count;
    double sum = 0;
    for (size_t e = 0; e < kExitNames.size(); ++e) {
        const std::optional<platform::JsonValue> share = v.Get(kExitNames[e]);
        const std::optional<double> s = share ? ReadNumber(*share) : std::nullopt;
        if (!s || *s < 0 || *s > 1) return std::string("\"") + kExitNames[e] + "\" is not a share from 0 to 1";
        fate.share[e] = *s;
        sum += *s;
        const std::string key = std::string(kExitNames[e]) + "_delay";
        const std::optional<platform::JsonValue> delay = v.Get(key);
        if (!delay || !delay->IsArray()) return "\"" + key + "\" is not a list";
        std::vector<double>& q = fate.delay[e];
        // The caller's list may not be empty, and the rising check below compares with q.back().
        q.clear();
        for (size_t i = 0; i < delay->Size(); ++i) {
            const std::optional<double> d = ReadNumber((*delay)[i]);
            // Equal neighbours pass, as they must: Quantiles repeats a time that covers several
            // steps.
            if (!d || *d < 0 || (!q.empty() && *d < q.back())) return "\"" + key + "\" is not a rising list of seconds";
            q.push_back(*d);
        }
        // The length matters only for a positive share. A share as small as 0.00004 is written as
        // 0.0000 beside a full list, and that reads back too.
        if (*s > 0 && q.size() != static_cast<size_t>(BoardCalibration::kQuantiles))
            return "\"" + key + "\" does not hold " + std::to_string(BoardCalibration::kQuantiles) + " quantiles";
    }
    // Three shares rounded to 4 decimals can exceed their true sum by at most 0.00015, which is
    // within the tolerance.
    if (sum > 1 + 5e-4) return "the shares add up to more than 1";  // (each is written to 4 decimals)
    return "";
}

}  // namespace

// Origins without an entry use the CoinPrize fate. at() throws if that is absent too; Parse
// guarantees it, while an Estimate has it only if the runs held such pieces outside clears. The
// reference is valid as long as the table is.
const BoardCalibration::Fate& BoardCalibration::FateOf(PieceOrigin origin) const {
    auto it = origins.find(origin);
    return it != origins.end() ? it->second : origins.at(PieceOrigin::CoinPrize);
}

// Maps u from 0 to 1 to a time by linear interpolation, so a uniform u gives times spread as
// measured. With {0, 10, 40} and u = 0.75, x is 1.5 and the result is 10 + 30 * 0.5 = 25.
double BoardCalibration::Quantile(const std::vector<double>& quantiles, double u) {
    if (quantiles.empty()) return 0;
    const double x = std::clamp(u, 0.0, 1.0) * static_cast<double>(quantiles.size() - 1);
    const size_t i = std::min(static_cast<size_t>(x), quantiles.size() - 1);
    // At u = 1 there is no next entry to interpolate towards.
    if (i + 1 >= quantiles.size()) return quantiles.back();
    return quantiles[i] + (quantiles[i + 1] - quantiles[i]) * (x - static_cast<double>(i));
}

std::optional<BoardCalibration> BoardCalibration::Parse(std::string_view text, std::string& error) {
    platform::JsonParseError parseError;
    const std::optional<platform::JsonValue> root = platform::ParseJson(text, &parseError);
    if (!root) {
        error = parseError.Text();
        return std::nullopt;
    }
    if (!root->IsObject()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    const std::optional<platform::JsonValue> format = root->Get("format");
    if (!format || !format->IsString() || format->Text() != kFormat) {
        error = "format " + (format ? format->Text() : std::string("(none)")) + " is not \"" + kFormat + "\"";
        return std::nullopt;
    }
    BoardCalibration table;
    // A missing or non-text value becomes an empty string: these fields describe the table and do
    // not make it invalid.
    auto text_ = [&](const char* key) {
        const std::optional<platform::JsonValue> v = root->Get(key);
        return v && v->IsString() ? v->Text() : std::string();
    };
    table.measured = text_("measured");
    table.command = text_("command");
    if (const std::optional<platform::JsonValue> runs = root->Get("runs")) table.runs = runs->AsInt().value_or(0);
    if (const std::optional<platform::JsonValue> seconds = root->Get("seconds"))
        table.seconds = ReadNumber(*seconds).value_or(0);
    const std::optional<platform::JsonValue> origins = root->Get("origins");
    if (!origins || !origins->IsObject()) {
        error = "no \"origins\" object";
        return std::nullopt;
    }
    // Walks the known origins rather than the keys in the file, so an unknown key is ignored
    // without an error.
    for (size_t i = 0; i < kOrigins.size(); ++i) {
        const std::string name(PieceOriginName(kOrigins[i]));
        const std::optional<platform::JsonValue> v = origins->Get(name);
        if (!v) {
            if (i < kRequiredOrigins) {
                error = "origins: no \"" + name + "\"";
                return std::nullopt;
            }
            continue;
        }
        Fate fate;
        if (std::string why = ReadFate(*v, fate); !why.empty()) {
            error = "origins: " + name + ": " + why;
            return std::nullopt;
        }
        table.origins.emplace(kOrigins[i], std::move(fate));
    }
    const std::optional<platform::JsonValue> clear = root->Get("court_clear");
    if (!clear || !clear->IsObject()) {
        error = "no \"court_clear\" object";
        return std::nullopt;
    }
    table.clear.clears = clear->Get("clears") ? clear->Get("clears")->AsInt64().value_or(0) : 0;
    const std::optional<platform::JsonValue> seconds = clear->Get("seconds");
    // An unreadable element becomes -1, which the check below then refuses: at the front it is
    // negative, and after a valid time it breaks the order.
    if (seconds && seconds->IsArray())
        for (size_t i = 0; i < seconds->Size(); ++i) table.clear.seconds.push_back(ReadNumber((*seconds)[i]).value_or(-1));
    // The size is compared first, so that front() is not called on an empty list.
    if (table.clear.seconds.size() != static_cast<size_t>(kQuantiles) ||
        !std::is_sorted(table.clear.seconds.begin(), table.clear.seconds.end()) || table.clear.seconds.front() < 0) {
        error = "court_clear: \"seconds\" is not a rising list of " + std::to_string(kQuantiles) + " quantiles";
        return std::nullopt;
    }
    // The pairs hold pointers into table.clear, so ReadFate fills the table directly.
    for (const auto& [key, fate] : {std::pair{"on_board", &table.clear.onBoard}, std::pair{"dropped", &table.clear.dropped}}) {
        const std::optional<platform::JsonValue> v = clear->Get(key);
        const std::string why = v ? ReadFate(*v, *fate) : "missing";
        if (!why.empty()) {
            error = std::string("court_clear: ") + key + ": " + why;
            return std::nullopt;
        }
    }
    return table;
}

std::optional<BoardCalibration> BoardCalibration::LoadShipped(std::string& error) {
    const std::optional<std::string> text = platform::ContentResources().LoadText(kResource);
    if (!text) {
        error = std::string("no table ") + kResource;
        return std::nullopt;
    }
    std::optional<BoardCalibration> table = Parse(*text, error);
    if (!table) error = std::string(kResource) + ": " + error;
    return table;
}

// Writes the origins in the order of kOrigins and skips absent ones, so equal tables give equal
// text. For Parse to accept it, the table needs the three required origins and at least one
// finished clear.
std::string BoardCalibration::Json() const {
    std::string out = "{\n";
    out += "  \"format\": " + Quoted(kFormat) + ",\n";
    out += "  \"measured\": " + Quoted(measured) + ",\n";
    out += "  \"command\": " + Quoted(command) + ",\n";
    out += "  \"runs\": " + std::to_string(runs) + ",\n";
    out += "  \"seconds\": " + Number(seconds, 0) + ",\n";
    out += "  \"origins\": {";
    bool first = true;
    for (PieceOrigin origin : kOrigins) {
        auto it = origins.find(origin);
        if (it == origins.end()) continue;
        out += std::string(first ? "\n" : ",\n") + "    \"" + std::string(PieceOriginName(origin)) +
               "\": " + FateJson(it->second, "    ");
        first = false;
    }
    out += "\n  },\n";
    out += "  \"court_clear\": {\"clears\": " + std::to_string(clear.clears) +
           ",\n    \"seconds\": " + NumberList(clear.seconds, 2) + ",\n    \"on_board\": " +
           FateJson(clear.onBoard, "    ") + ",\n    \"dropped\": " + FateJson(clear.dropped, "    ") + "}\n";
    out += "}\n";
    return out;
}

// A piece can yield two observations: one for its origin, up to the next clear, and one for what
// that clear did to it. This keeps exits caused by a clear out of the ordinary fates.
BoardCalibration BoardCalibration::Estimate(const std::vector<Run>& runs) {
    BoardCalibration table;
    table.runs = static_cast<int>(runs.size());
    std::map<PieceOrigin, std::vector<Observation>> byOrigin;
    std::vector<Observation> onBoard, dropped;
    std::vector<std::pair<double, double>> clearSeconds;
    for (const Run& run : runs) {
        table.seconds += run.seconds;
        std::vector<std::pair<double, double>> clears = run.clears;
        // The search for the next clear below takes the first match, which is the nearest only in
        // sorted order.
        std::sort(clears.begin(), clears.end());
        // A negative end stands for a clear that did not finish; it has no duration to count.
        for (const auto& [begin, end] : clears)
            if (end >= begin) clearSeconds.emplace_back(end - begin, 1.0);
        // What became of a piece in the clear [begin, end]: its exit and the
        // seconds from `from`, or -1 when the level-up took it off.
        auto inClear = [](const PieceTrace& p, double end, double from) {
            const int exit = ExitIndex(p.exit);
            // The slack lets an exit recorded just after the end count: with an end at 50.0,
            // leaving at 50.08 is an exit, while leaving at 50.2 gives -1.
            if (exit >= 0 && p.left <= end + kClearSlack) return Observation{p.left - from, exit};
            return Observation{0, -1};
        };
        for (const PieceTrace& p : run.pieces) {
            // These two origins are left out of everything, the outcomes of clears included.
            if (p.origin == PieceOrigin::Restored || p.origin == PieceOrigin::Placed) continue;
            // Dropped while a clear ran.
            // (A layout laid by the level-up comes in the clear's last frame: it is not dropped during it.)
            auto during = std::find_if(clears.begin(), clears.end(), [&](const auto& c) {
                // An unfinished clear has no upper limit, so every later piece falls in it. For a
                // clear from 30 to 42, a piece born at 41.998 is past the limit of 41.995 and is
                // treated as born after the clear.
                return p.born >= c.first && (c.second < 0 || p.born < c.second - kSameFrame);
            });
            if (during != clears.end()) {
                // With an unfinished clear the outcome is unknown, so the piece is counted
                // nowhere.
                if (during->second >= 0) dropped.push_back(inClear(p, during->second, p.born));
                continue;
            }
            // On the board when the next clear began: censored there.
            auto next = std::find_if(clears.begin(), clears.end(), [&](const auto& c) { return c.first > p.born; });
            // A piece still there at the end of the run has that end as its left time, so it
            // passes this test as well.
            if (next != clears.end() && p.left >= next->first) {
                // Born at 10 and lost over the ledge at 33, with a clear from 30 to 42, a piece
                // gives {20, -1} to its origin and {3, Ledge} to onBoard.
                byOrigin[p.origin].push_back({next->first - p.born, -1});
                if (next->second >= 0) onBoard.push_back(inClear(p, next->second, next->first));
                continue;
            }
            // No clear interfered. A piece still on the board at the end of the run gets -1 and is
            // censored at that time.
            byOrigin[p.origin].push_back({p.left - p.born, ExitIndex(p.exit)});
        }
    }
    // Only origins in kOrigins are kept, since Json writes no others.
    for (auto& [origin, obs] : byOrigin)
        if (std::find(kOrigins.begin(), kOrigins.end(), origin) != kOrigins.end())
            table.origins.emplace(origin, IncidenceOf(std::move(obs)));
    table.clear.clears = static_cast<int64_t>(clearSeconds.size());
    table.clear.seconds = Quantiles(clearSeconds);
    // Every outcome in a clear is seen: a piece that left has its time, the
    // rest were taken off (recorded at 0 s, weightless for the delays).
    auto outcomes = [](const std::vector<Observation>& obs) {
        Fate fate;
        fate.pieces = static_cast<int64_t>(obs.size());
        std::array<std::vector<std::pair<double, double>>, kExits> points;
        for (const Observation& o : obs)
            if (o.exit >= 0) points[static_cast<size_t>(o.exit)].emplace_back(o.seconds, 1.0);
        for (size_t e = 0; e < points.size(); ++e) {
            // Plain ratios are enough here because nothing is censored. Of 10 pieces with 4 over
            // the ledge and 1 in the box, the shares are 0.4 and 0.1, and the missing 0.5 were
            // taken off. Without pieces the share is 0 instead of 0/0.
            fate.share[e] = obs.empty() ? 0 : static_cast<double>(points[e].size()) / static_cast<double>(obs.size());
            fate.delay[e] = Quantiles(points[e]);
        }
        return fate;
    };
    table.clear.onBoard = outcomes(onBoard);
    table.clear.dropped = outcomes(dropped);
    return table;
}
