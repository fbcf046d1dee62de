// The kill suite: plays `tilt-tower simulate` as a child process over one
// data directory, ends it with SIGKILL (after a random time, or at the Nth
// pass of a named crash site of a Debug build), relaunches the game on the
// same directory and checks, after every relaunch, what the files say:
//   - no reward pool's count is above its day or lifetime limit;
//   - across each kill, the grants counted minus one <= the service's grants
//     <= the grants counted: at most the one reward in flight is lost, none
//     is paid twice;
//   - the heap is conserved: the relaunch restores every stored piece, and a
//     piece that has left the store never comes back;
//   - the court counters equal the stored pieces;
//   - the balance is not negative;
//   - spins started = spins paid + the one pending spin, if any.
// The court counters, the balance and the spins are also checked on the
// files the killed child left, before the relaunch could mend anything.
//
//   killsuite::Suite suite({.binary = "build-debug/app/tilt-tower", .contentDir = "content", .dataDir = dir});
//   suite.RandomKills(8, /*seed*/ 3);
//   suite.CrashAt("credit", 2);
//   for (const std::string& v : suite.violations()) std::puts(v.c_str());
//
// A Suite is used by one thread; several may run side by side on their own
// data directories.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace killsuite {

// The game's named crash sites (engine::CrashPoint).
inline const std::vector<std::string> kCrashSites = {"tap.spend",   "credit",     "reward.report", "reward.sent",
                                                     "spin.start", "spin.grant", "frame.commit"};

struct Options {
    std::filesystem::path binary;      // tilt-tower
    std::filesystem::path contentDir;  // the shipped content/, for the pool limits
    std::filesystem::path dataDir;     // the player's files; made when missing
    double tapRate = 6;                // taps a second of the killed runs
    double minKillSeconds = 0.2;       // a random kill comes this long (wall time) ...
    double maxKillSeconds = 2.5;       // ... to this long after the child starts
    double relaunchSeconds = 0.5;      // game time a relaunch plays before it ends on its own
    int coinsPerRun = 60;              // coins a killed run is given when it starts (the developer
                                       // action add-coins), so the player keeps tapping
};

// What the suite did and saw.
struct Figures {
    int kills = 0;             // children ended by SIGKILL (random or at a crash site)
    int relaunches = 0;        // relaunches that played and ended on their own
    int64_t piecesRestored = 0;
    int grantsCounted = 0;     // rewards the game counted against their pools, at the last check
    int serviceGrants = 0;     // rewards the cash-reward service paid, at the last check
    int lostInFlight = 0;      // rewards counted but never paid: at most one per kill
    int unpaidSpinsFound = 0;  // relaunches that found a spin started and not yet paid
};

class Suite {
public:
    explicit Suite(Options options);

    // `kills` cycles: a child plays and is killed after a random time drawn
    // from `seed`, then a relaunch plays and the files are checked.
    void RandomKills(int kills, uint64_t seed);
    // A child plays until the `pass`th pass through `site` kills it (a Debug
    // build); a child that ends without reaching it is a violation.
    void CrashAt(const std::string& site, int pass);
    // A child plays with its files limited to `bytes` (as on a full disk): it
    // must end with exit code 1 and one line on standard error naming the
    // settings file; the relaunch, without the limit, checks the store.
    void FullDisk(int64_t bytes);

    const std::vector<std::string>& violations() const { return violations_; }
    const Figures& figures() const { return figures_; }

private:
    struct Snapshot;
    struct Child {
        bool killed = false;  // ended by SIGKILL
        int exitCode = -1;    // when it exited
        std::string out, err;
    };

    Child Run(const std::vector<std::string>& args, const std::vector<std::string>& env, double killAfter,
              std::optional<int64_t> fileSizeLimit);
    std::vector<std::string> PlayArgs(uint64_t seed) const;
    Snapshot Read() const;
    // Relaunches and checks; `context` names the kill in messages.
    void RelaunchAndCheck(const std::string& context, uint64_t seed);
    void CheckFiles(const Snapshot& s, const std::string& context);
    void Violation(const std::string& context, const std::string& text);

    Options options_;
    std::vector<std::pair<int, int>> poolLimits_;  // day and lifetime limit of reward IDs 1..18
    std::vector<std::string> violations_;
    Figures figures_;
    std::vector<std::string> gone_;   // ids of pieces that have left the store, sorted
    std::vector<std::string> lastIds_;  // ids stored at the last check, sorted
    int lastLoss_ = 0;                // grants counted minus paid at the last check
    uint64_t childSeed_ = 1000;
};

}  // namespace killsuite
