/*
 * Runs the game as a child process on one data directory, ends it at a random moment, at a named
 * crash site or by a file size limit, and checks what its stores hold afterwards. RandomKills,
 * CrashAt and FullDisk start the child through Run and then call RelaunchAndCheck, which reads the
 * stores, plays a short run without taps and reads them again. The piece ids and unpaid rewards of
 * earlier rounds are kept in the suite, so the rounds form one history and must run one after
 * another. Findings are collected in violations_ and do not stop the suite.
 */
#include "tools/killsuite/KillSuite.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "board/CoinData.h"
#include "common/BinaryReader.h"
#include "engine/CrashPoint.h"
#include "platform/Json.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/StoreError.h"

extern char** environ;

namespace killsuite {

namespace {

// Reward ids run from 1 to 18 and are kept at index id - 1 in the vectors of this size. Coin ids 1
// to 9 follow the same rule below.
constexpr int kRewardIDs = 18;
constexpr int kCourtCoins = 9;
constexpr const char* kHeap = "Main_CoinSaveData";
constexpr double kChildTimeout = 300;  // wall seconds before a child that should end on its own is killed

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Key("today_reward_pool_count_", 3) gives "today_reward_pool_count_3".
std::string Key(const char* prefix, int suffix) { return prefix + std::to_string(suffix); }

// The value of an integer field of a one-line JSON report, or none.
std::optional<int64_t> JsonInt(const std::string& json, const std::string& field) {
    std::optional<platform::JsonValue> report = platform::ParseJson(json);
    if (!report || !report->IsObject()) return std::nullopt;
    std::optional<platform::JsonValue> value = report->Get(field);
    if (!value) return std::nullopt;
    std::optional<int> n = value->AsInt();
    return n ? std::optional<int64_t>(*n) : std::nullopt;
}

// Takes a copy and returns it in order. The set algorithms used below give wrong results on
// unsorted ranges.
std::vector<std::string> Sorted(std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

// What the two stores held at one moment. When error is set, the remaining fields may still have
// their defaults, so test error before trusting a number.
struct Suite::Snapshot {
    std::string error;  // the files could not be read
    int balance = 0;
    std::vector<int> today = std::vector<int>(kRewardIDs), life = std::vector<int>(kRewardIDs);
    std::vector<int> courtRewards = std::vector<int>(kRewardIDs), courtCoins = std::vector<int>(kCourtCoins);
    std::map<std::string, CoinData> pieces;  // the board store's rows that can be read
    // Rows that failed to decode are still counted, because the relaunch's restored total is
    // compared with readable and unreadable rows together.
    int unreadablePieces = 0;
    int spinsStarted = 0, spinsPaid = 0, spinPending = 0;
    int serviceGrants = 0;

    // Sums the lifetime counts of all pools. RelaunchAndCheck compares this total with
    // serviceGrants, the cash service's own count.
    int GrantsCounted() const {
        int n = 0;
        for (int c : life) n += c;
        return n;
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& [id, record] : pieces) ids.push_back(id);
        return ids;  // a map's keys are sorted
    }
};

Suite::Suite(Options options) : options_(std::move(options)) {
    std::filesystem::create_directories(options_.dataDir);
    // Limits start at zero. If the table cannot be read they stay there, and any pool count above
    // zero is then reported too.
    poolLimits_.assign(kRewardIDs, {0, 0});
    const std::string table = ReadAll(options_.contentDir / "JsonFile/DaruDeze_Windfall.json");
    std::optional<platform::JsonValue> rows = platform::ParseJson(table);
    if (!rows || !rows->IsArray()) {
        Violation("start", "cannot read the pool table in " + options_.contentDir.string());
        return;
    }
    // Row 0 holds the limits of reward 1. Rows past the 18th are ignored, and rewards without a
    // row keep the limits 0 and 0.
    for (size_t i = 0; i < rows->Size() && i < poolLimits_.size(); ++i) {
        platform::JsonValue row = (*rows)[i];
        // A field that is missing or not an integer counts as 0, the strictest limit.
        auto limit = [&](const char* field) {
            std::optional<platform::JsonValue> v = row.Get(field);
            return v ? v->AsInt().value_or(0) : 0;
        };
        poolLimits_[i] = {limit("day_limit"), limit("life_limit")};
    }
}

void Suite::Violation(const std::string& context, const std::string& text) {
    violations_.push_back(options_.dataDir.filename().string() + ", " + context + ": " + text);
}

std::vector<std::string> Suite::PlayArgs(uint64_t seed) const {
    // A stream prints 2.0 as "2" and 0.5 as "0.5", where std::to_string would add trailing zeros.
    std::ostringstream rate;
    rate << options_.tapRate;
    std::vector<std::string> args{"simulate",         "--seconds", "3600", "--tap-rate", rate.str(), "--seed",
                                  std::to_string(seed), "--data-dir", options_.dataDir.string()};
    if (options_.coinsPerRun > 0)
        args.insert(args.end(), {"--debug-panels", "--debug", "add-coins " + std::to_string(options_.coinsPerRun) + "@0"});
    return args;
}

// With killAfter at 0 or more the child is killed after that many seconds. A negative value lets
// it end by itself, within kChildTimeout. The entries of env are NAME=value and replace inherited
// ones of the same name.
Suite::Child Suite::Run(const std::vector<std::string>& args, const std::vector<std::string>& env, double killAfter,
                        std::optional<int64_t> fileSizeLimit) {
    // Everything the child needs is made before the fork.
    const std::string outFile = options_.dataDir.string() + ".stdout", errFile = options_.dataDir.string() + ".stderr";
    // argStrings and envStrings own the characters that argv and envp point to, so each is
    // complete before its pointers are taken.
    std::vector<std::string> argStrings{options_.binary.string()};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // An inherited crash site would kill children that are meant to play on, so it is dropped
        // here and set only when env asks for it. Dropping replaced names also keeps a variable
        // from appearing twice.
        bool replaced = name == "TILT_TOWER_LOG" || name == engine::kCrashAtVariable;
        for (const std::string& set : env) replaced = replaced || set.substr(0, set.find('=')) == name;
        if (!replaced) envStrings.push_back(entry);
    }
    envStrings.push_back("TILT_TOWER_LOG=0");
    envStrings.insert(envStrings.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    // From here to execve the child allocates nothing. It leaves with _exit, so the parent's
    // buffered output and exit handlers do not run a second time.
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(126);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (fileSizeLimit) {
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing the child
            // Only the soft limit is lowered and the hard limit keeps its value. Both the limit
            // and the ignored signal survive execve, so they apply to the game itself.
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(*fileSizeLimit);
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    Child child;
    if (pid < 0) {
        child.err = std::string("fork: ") + std::strerror(errno);
        return child;
    }
    const auto start = std::chrono::steady_clock::now();
    const double deadline = killAfter >= 0 ? killAfter : kChildTimeout;
    int status = 0;
    for (;;) {
        // Polling every 2 ms without blocking lets the loop keep the deadline while it notices an
        // early end.
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= deadline) {
            kill(pid, SIGKILL);
            // Reaps the child, so it has stopped writing before its files are read. If it ended
            // just before the kill, status holds its own exit and killed stays false.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // True only for SIGKILL. A child ended by another signal has killed false and exit code -1.
    child.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    child.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    child.out = ReadAll(outFile);
    child.err = ReadAll(errFile);
    return child;
}

// Reads both stores without checking them. A StoreError ends the reading at that point and is
// passed on in error, so callers get a snapshot either way.
Suite::Snapshot Suite::Read() const {
    Snapshot s;
    try {
        auto settings = platform::SqliteSettingsStore::Open(options_.dataDir / "settings.db");
        s.balance = settings->GetInt("cur_coin_amount", 100);
        // The pool keys count from 1 and the court keys from 0, yet both end at the same index:
        // for k = 1, today_reward_pool_count_1 and coin_reward_usestr_0 both go to index 0.
        for (int k = 1; k <= kRewardIDs; ++k) {
            s.today[k - 1] = settings->GetInt(Key("today_reward_pool_count_", k));
            s.life[k - 1] = settings->GetInt(Key("life_reward_pool_count_", k));
            s.courtRewards[k - 1] = settings->GetInt(Key("coin_reward_usestr_", k - 1));
        }
        for (int c = 1; c <= kCourtCoins; ++c) s.courtCoins[c - 1] = settings->GetInt(Key("coin_type_usestr_", c - 1));
        s.spinsStarted = settings->GetInt("lhj_spins_started_in_life");
        s.spinsPaid = settings->GetInt("lhj_life_play_countin_life");
        s.spinPending = settings->GetInt("lhj_spin_pending");
        for (const platform::StoredPiece& row : settings->Pieces(kHeap)) {
            CoinData record;
            // A row counts as readable only if the record decodes with no bytes left over, its
            // pose decodes too, and the id inside matches the row's id.
            BinaryReader in(row.record), pose(row.pose);
            if (in.Read(record) && in.AtEnd() && record.ReadPose(pose) && record.id == row.id)
                s.pieces[row.id] = record;
            else
                ++s.unreadablePieces;
        }
        auto service = platform::SqliteSettingsStore::Open(options_.dataDir / "cash-service.db");
        s.serviceGrants = service->GetInt("granted_events");
    } catch (const platform::StoreError& e) {
        s.error = e.what();
    }
    return s;
}

// Checks one snapshot against the limits, against itself and against gone_. It stops at a read
// error, since the defaults would only produce false findings.
void Suite::CheckFiles(const Snapshot& s, const std::string& context) {
    if (!s.error.empty()) return Violation(context, s.error);
    if (s.unreadablePieces) Violation(context, std::to_string(s.unreadablePieces) + " stored pieces cannot be read");
    if (s.balance < 0) Violation(context, "the balance is " + std::to_string(s.balance));
    for (int k = 1; k <= kRewardIDs; ++k) {
        const auto [dayLimit, lifeLimit] = poolLimits_[static_cast<size_t>(k - 1)];
        // A count equal to the limit is allowed: with a day limit of 5, a count of 5 passes and 6
        // is reported.
        if (s.today[k - 1] > dayLimit)
            Violation(context, "pool " + std::to_string(k) + " counts " + std::to_string(s.today[k - 1]) +
                                   " today, above its day limit " + std::to_string(dayLimit));
        if (s.life[k - 1] > lifeLimit)
            Violation(context, "pool " + std::to_string(k) + " counts " + std::to_string(s.life[k - 1]) +
                                   " in life, above its lifetime limit " + std::to_string(lifeLimit));
    }
    // Recounts the pieces by coin and by reward to compare with the court's own counters. An id
    // outside its range is left out of that tally, and unreadable rows are in neither.
    std::vector<int> coins(kCourtCoins), rewards(kRewardIDs);
    for (const auto& [id, record] : s.pieces) {
        if (record.coinID >= 1 && record.coinID <= kCourtCoins) ++coins[record.coinID - 1];
        if (record.rewardID >= 1 && record.rewardID <= kRewardIDs) ++rewards[record.rewardID - 1];
    }
    for (int c = 1; c <= kCourtCoins; ++c)
        if (coins[c - 1] != s.courtCoins[c - 1])
            Violation(context, "the court counts " + std::to_string(s.courtCoins[c - 1]) + " pieces of coin " +
                                   std::to_string(c) + ", the store holds " + std::to_string(coins[c - 1]));
    for (int k = 1; k <= kRewardIDs; ++k)
        if (rewards[k - 1] != s.courtRewards[k - 1])
            Violation(context, "the court counts " + std::to_string(s.courtRewards[k - 1]) + " pieces of reward " +
                                   std::to_string(k) + ", the store holds " + std::to_string(rewards[k - 1]));
    // With 5 spins started and 4 paid, the pending flag must be set. With 5 paid, it must be
    // clear.
    if (s.spinsStarted != s.spinsPaid + (s.spinPending != 0 ? 1 : 0))
        Violation(context, std::to_string(s.spinsStarted) + " spins started, " + std::to_string(s.spinsPaid) +
                               " paid, " + (s.spinPending ? "one" : "none") + " pending");
    std::vector<std::string> back;
    const std::vector<std::string> ids = s.Ids();
    // Both inputs must be sorted: Ids() takes its order from the map, and RelaunchAndCheck sorts
    // gone_ again after each addition.
    std::set_intersection(ids.begin(), ids.end(), gone_.begin(), gone_.end(), std::back_inserter(back));
    for (const std::string& id : back) Violation(context, "piece " + id + " left the store and came back");
}

// Called after each ended child. It compares three states: the ids after the previous round, the
// files the child left, and the files after a relaunch.
void Suite::RelaunchAndCheck(const std::string& context, uint64_t seed) {
    // The files as the ended child left them, before a relaunch mends anything.
    const Snapshot left = Read();
    CheckFiles(left, context + ", the files it left");
    std::vector<std::string> goneNow;
    const std::vector<std::string> leftIds = left.Ids();
    // Pieces known from the previous round that the ended session removed. In the first round
    // lastIds_ has nothing to compare, so this finds none.
    std::set_difference(lastIds_.begin(), lastIds_.end(), leftIds.begin(), leftIds.end(), std::back_inserter(goneNow));
    if (left.spinPending) ++figures_.unpaidSpinsFound;

    std::ostringstream seconds;
    seconds << options_.relaunchSeconds;
    const Child relaunch = Run({"simulate", "--seconds", seconds.str(), "--tap-rate", "0", "--seed",
                                std::to_string(seed), "--json", "--data-dir", options_.dataDir.string()},
                               {}, -1, std::nullopt);
    // Returning here leaves lastIds_, gone_ and lastLoss_ as the previous round set them, so the
    // next round compares with the last relaunch that worked.
    if (relaunch.exitCode != 0) {
        Violation(context, "the relaunch failed (exit " + std::to_string(relaunch.exitCode) + "): " + relaunch.err);
        return;
    }
    ++figures_.relaunches;
    const std::optional<int64_t> restored = JsonInt(relaunch.out, "pieces_restored");
    if (!restored)
        Violation(context, "the relaunch reported no pieces_restored: " + relaunch.out);
    else if (*restored != static_cast<int64_t>(left.pieces.size()) + left.unreadablePieces)
        Violation(context, "the relaunch restored " + std::to_string(*restored) + " pieces of the " +
                               std::to_string(left.pieces.size() + static_cast<size_t>(left.unreadablePieces)) + " stored");
    if (restored) figures_.piecesRestored += *restored;

    const Snapshot after = Read();
    std::vector<std::string> afterIds = after.Ids();
    // Appends the pieces that vanished during the relaunch. These were in the files left behind
    // and the earlier ones were not, so no id is added twice.
    std::set_difference(leftIds.begin(), leftIds.end(), afterIds.begin(), afterIds.end(), std::back_inserter(goneNow));
    // Must come before CheckFiles, so that a piece the ended session removed and the relaunch
    // brought back is reported in this same round.
    gone_.insert(gone_.end(), goneNow.begin(), goneNow.end());
    gone_ = Sorted(std::move(gone_));
    CheckFiles(after, context + ", after the relaunch");
    if (!after.error.empty()) return;
    const int counted = after.GrantsCounted(), paid = after.serviceGrants;
    // Both totals run over the whole life of the data directory, so loss does too, and only its
    // change since the last round belongs to this kill. With lastLoss_ at 1 and 20 rewards
    // counted, 18 paid gives a loss of 2 and passes, while 17 paid gives 3 and is reported.
    const int loss = counted - paid;
    if (paid > counted)
        Violation(context, "the service paid " + std::to_string(paid) + " rewards, the game counted " +
                               std::to_string(counted) + ": a reward was paid twice");
    else if (loss > lastLoss_ + 1)
        Violation(context, std::to_string(loss - lastLoss_) + " rewards counted but not paid in one kill (at most one may be in flight)");
    else if (loss < lastLoss_)
        Violation(context, "fewer rewards counted but unpaid than before: a reward was paid twice");
    // The new loss becomes the baseline even after a violation, so one jump is not reported again
    // in the next round.
    lastLoss_ = loss;
    lastIds_ = std::move(afterIds);
    // These are running totals already, so they are overwritten, unlike kills and relaunches,
    // which are added up.
    figures_.grantsCounted = counted;
    figures_.serviceGrants = paid;
    figures_.lostInFlight = loss;
}

// The seed decides only the delays. The games take theirs from childSeed_, which goes up for each
// launch, so every play and relaunch gets a new one.
void Suite::RandomKills(int kills, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> delay(options_.minKillSeconds, options_.maxKillSeconds);
    for (int i = 1; i <= kills; ++i) {
        const double after = delay(random);
        const std::string context = "random kill " + std::to_string(i) + " (seed " + std::to_string(seed) + ")";
        const Child child = Run(PlayArgs(++childSeed_), {}, after, std::nullopt);
        // A child that ended by itself was not tested by a kill, so the round is reported and
        // skipped without a relaunch.
        if (!child.killed) {
            Violation(context, "the child ended before the kill (exit " + std::to_string(child.exitCode) + "): " + child.err);
            continue;
        }
        ++figures_.kills;
        RelaunchAndCheck(context, ++childSeed_);
    }
}

// The site and pass reach the child as "site:pass" in the crash variable, and no kill time is set.
// The relaunch gets an empty env, so it runs past the same site.
void Suite::CrashAt(const std::string& site, int pass) {
    const std::string context = "crash site " + site + ":" + std::to_string(pass);
    const Child child =
        Run(PlayArgs(++childSeed_), {std::string(engine::kCrashAtVariable) + "=" + site + ":" + std::to_string(pass)},
            -1, std::nullopt);
    if (!child.killed) {
        Violation(context, "the child was not killed there (exit " + std::to_string(child.exitCode) + "): " + child.err);
        return;
    }
    ++figures_.kills;
    RelaunchAndCheck(context, ++childSeed_);
}

// Here the child must end by itself with exit code 1, one line of error and nothing on standard
// output. The relaunch follows even if one of these checks fails, and no kill is counted.
void Suite::FullDisk(int64_t bytes) {
    const std::string context = "files limited to " + std::to_string(bytes) + " bytes";
    const Child child = Run(PlayArgs(++childSeed_), {}, -1, bytes);
    const std::string settings = (options_.dataDir / "settings.db").string();
    if (child.exitCode != 1)
        Violation(context, "simulate ended with " + (child.killed ? std::string("a kill") : "exit " + std::to_string(child.exitCode)) +
                               ", not exit 1: " + child.err);
    // rfind with position 0 matches only at the start of the text, so this is a prefix test. What
    // follows the prefix on that line is left open.
    if (std::count(child.err.begin(), child.err.end(), '\n') != 1 ||
        child.err.rfind("tilt-tower: cannot save to " + settings + ": ", 0) != 0)
        Violation(context, "its error is not one line naming " + settings + ": " + child.err);
    if (!child.out.empty()) Violation(context, "it reported on standard output: " + child.out);
    RelaunchAndCheck(context, ++childSeed_);
}

}  // namespace killsuite
