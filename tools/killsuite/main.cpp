// tt-killsuite: the kill suite's long run. Kills `tilt-tower simulate` at
// random moments many times over several data directories at once, with a
// relaunch and the invariant checks after every kill (tools/killsuite/KillSuite.h),
// and prints its figures. Exit 1 when any invariant failed.
//
//   build-release/tools/killsuite/tt-killsuite --kills 2000 --jobs 8
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/killsuite/KillSuite.h"

namespace {

// Spreads the requested kills over numbered data directories and works them off with a pool of
// threads. Each thread takes the next directory number from a shared counter, drives a Suite of
// its own there in batches of ten kills, and adds that Suite's figures and violations to the
// totals once the directory is done. One mutex guards the counter, the progress and the totals,
// while the kills themselves run outside it. The main thread reads the totals only after joining
// the workers, then prints them and turns the violations into the exit code.
struct Args {
    int kills = 2000;
    int jobs = 4;
    int killsPerDirectory = 100;  // a fresh player every this many kills
    uint64_t seed = 1;
    // Both defaults are macros that the build has to define; only the binary can be changed by an
    // option.
    std::filesystem::path binary = TT_TILT_TOWER;
    std::filesystem::path contentDir = TT_CONTENT_DIR;
    std::filesystem::path workDir;
    bool crashSites = false;
};

const char* kUsage =
    "usage: tt-killsuite [--kills N] [--jobs J] [--per-dir K] [--seed S] [--binary PATH] [--work DIR] [--crash-sites]\n"
    "Kills tilt-tower simulate N times (default 2000) at random moments, K kills (default 100) per\n"
    "fresh data directory, J directories at once (default 4), relaunching and checking the\n"
    "invariants after every kill. --crash-sites also kills once at every named crash site\n"
    "(a Debug build of tilt-tower). Data directories go under DIR (default: a fresh temporary one).\n";

bool Parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") return false;
        if (arg == "--crash-sites") {
            a.crashSites = true;
            continue;
        }
        // Each option from here on takes a value, so a name in last place ends in the usage text
        // and exit code 2.
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        // Text that is no number reads as 0. Jobs and kills per directory are raised to at least
        // 1, as main divides by the latter and needs one thread to do any work.
        if (arg == "--kills") a.kills = std::atoi(v.c_str());
        else if (arg == "--jobs") a.jobs = std::max(1, std::atoi(v.c_str()));
        else if (arg == "--per-dir") a.killsPerDirectory = std::max(1, std::atoi(v.c_str()));
        else if (arg == "--seed") a.seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (arg == "--binary") a.binary = v;
        else if (arg == "--work") a.workDir = v;
        else return false;
    }
    return a.kills >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!Parse(argc, argv, args)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (args.workDir.empty()) {
        // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a
        // modifiable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "tt-killsuite-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("tt-killsuite: mkdtemp");
            return 1;
        }
        args.workDir = pattern;
    }
    // Rounds up so that a remainder gets a directory too: 250 kills at 100 each give 349 / 100 =
    // 3.
    const int directories = (args.kills + args.killsPerDirectory - 1) / args.killsPerDirectory;
    std::mutex mutex;
    int nextDirectory = 0, killsDone = 0;
    killsuite::Figures total;
    std::vector<std::string> violations;
    const auto start = std::chrono::steady_clock::now();

    auto worker = [&] {
        for (;;) {
            int d = 0;
            {
                std::lock_guard lock(mutex);
                if (nextDirectory == directories) return;
                d = nextDirectory++;
            }
            // The last directory takes what is left: of 250 kills, directory 2 gets min(100, 250 -
            // 200) = 50.
            const int kills = std::min(args.killsPerDirectory, args.kills - d * args.killsPerDirectory);
            killsuite::Suite suite({.binary = args.binary,
                                    .contentDir = args.contentDir,
                                    .dataDir = args.workDir / ("player-" + std::to_string(d + 1))});
            // Directory 0 is handed out once, so each site is hit once in the whole run, however
            // many jobs there are. These kills count in the figures but not in killsDone.
            if (args.crashSites && d == 0)
                for (const std::string& site : killsuite::kCrashSites) suite.CrashAt(site, 2);
            for (int done = 0; done < kills; done += 10) {
                // Gives each batch its own seed, as long as a directory has at most 1000 kills:
                // with seed 1, directory 2 and 30 kills done it is 1000003 + 2030 = 1002033.
                suite.RandomKills(std::min(10, kills - done), args.seed * 1'000'003 + static_cast<uint64_t>(d * 1000 + done));
                std::lock_guard lock(mutex);
                killsDone += std::min(10, kills - done);
                // Counts the violations of finished directories plus this one's; those of
                // directories still running elsewhere are not in it yet.
                std::fprintf(stderr, "tt-killsuite: %d of %d kills, %zu violations\n", killsDone, args.kills,
                             violations.size() + suite.violations().size());
            }
            // Merged once per directory, because a Suite's figures are running totals; adding them
            // after each batch would count the earlier batches again.
            std::lock_guard lock(mutex);
            const killsuite::Figures& f = suite.figures();
            total.kills += f.kills;
            total.relaunches += f.relaunches;
            total.piecesRestored += f.piecesRestored;
            total.grantsCounted += f.grantsCounted;
            total.serviceGrants += f.serviceGrants;
            total.lostInFlight += f.lostInFlight;
            total.unpaidSpinsFound += f.unpaidSpinsFound;
            violations.insert(violations.end(), suite.violations().begin(), suite.violations().end());
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < args.jobs; ++j) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();

    const double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
    for (const std::string& v : violations) std::printf("violation: %s\n", v.c_str());
    std::printf("kills:                 %d over %d data directories (%.1f min)\n", total.kills, directories, minutes);
    std::printf("relaunches:            %d\n", total.relaunches);
    std::printf("pieces restored:       %lld\n", static_cast<long long>(total.piecesRestored));
    std::printf("rewards counted:       %d\n", total.grantsCounted);
    std::printf("rewards paid:          %d\n", total.serviceGrants);
    std::printf("lost in flight:        %d\n", total.lostInFlight);
    std::printf("unpaid spins found:    %d (each paid on its relaunch)\n", total.unpaidSpinsFound);
    std::printf("invariant violations:  %zu\n", violations.size());
    // A run with violations keeps its data directories, so that the files behind them can be
    // examined.
    if (violations.empty()) std::filesystem::remove_all(args.workDir);
    return violations.empty() ? 0 : 1;
}
