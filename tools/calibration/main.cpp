// tt-calibrate: measures the economy's statistical board on the physical one.
// It plays seeded `tilt-tower simulate --pieces` runs side by side, half of
// them tapping while the coins last and half with a balance that never runs
// out (both at 2 taps a second), and turns the traces of every piece into the
// calibration table (economysim/BoardCalibration.h), stamped with the date
// and this command.
//
//   build-release/tools/calibration/tt-calibrate --runs 16 --seconds 1800 --jobs 8 --out content/Economy/BoardCalibration.json
//   build-release/tools/calibration/tt-calibrate --from DIR --out table.json   # runs already played
//
// The runs' files (run-SEED.csv, run-SEED.json) stay in --work DIR (default:
// a fresh temporary folder). Progress goes to standard error.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "economysim/BoardCalibration.h"
#include "platform/Json.h"

extern char** environ;

namespace {

// An empty workDir means a fresh temporary folder, and a non-empty from means nothing is played.
// An empty out is a usage error, so it has no default.
struct Args {
    int runs = 16;
    double seconds = 1800;
    int jobs = 4;
    std::filesystem::path binary = TT_TILT_TOWER;
    std::filesystem::path workDir;
    std::filesystem::path out;
    std::filesystem::path from;
};

const char* kUsage =
    "usage: tt-calibrate [--runs N] [--seconds S] [--jobs J] [--binary PATH] [--work DIR] --out FILE\n"
    "       tt-calibrate --from DIR --out FILE\n"
    "Plays N seeded simulate runs of S seconds (default 16 of 1800), J at once (default 4),\n"
    "odd seeds tapping while the coins last, even seeds with coins that never run out, and\n"
    "writes the statistical board's calibration table to FILE. --from DIR reads the runs of\n"
    "an earlier call (run-SEED.csv and run-SEED.json) instead of playing them.\n";

// A file that cannot be opened reads as empty text. ReadRun relies on the parsers to turn that
// into an error.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The date is taken in UTC, so the stamp does not depend on the machine's time zone. Ten
// characters and the terminating null fit in the 16 bytes.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// Start writes under these two names and ReadRun and --from look them up again, so a change here
// makes folders of earlier runs unreadable.
std::filesystem::path CsvOf(const std::filesystem::path& dir, int seed) { return dir / ("run-" + std::to_string(seed) + ".csv"); }
std::filesystem::path JsonOf(const std::filesystem::path& dir, int seed) { return dir / ("run-" + std::to_string(seed) + ".json"); }

// Starts one simulate run, its report into run-SEED.json; the child's pid, or -1.
pid_t Start(const Args& a, int seed) {
    std::vector<std::string> args{a.binary.string(), "simulate",  "--seconds", std::to_string(a.seconds), "--seed",
                                  std::to_string(seed), "--json", "--pieces",  CsvOf(a.workDir, seed).string(),
                                  "--threads", "1"};
    // Seeds 2, 4, 6 and so on get the coins. This has to come before argv is filled, because
    // growing args may move the strings that argv points into.
    if (seed % 2 == 0) args.insert(args.end(), {"--debug-panels", "--debug", "add-coins 1000000@0"});
    // argv only borrows the characters of args, which must stay alive and unchanged until
    // posix_spawn returns. The list ends with a null pointer.
    std::vector<char*> argv;
    for (std::string& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, JsonOf(a.workDir, seed).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns its error number instead of setting errno, and it takes argv[0] as a
    // path without searching PATH. The child gets this process's environment unchanged.
    const int error = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return error == 0 ? pid : -1;
}

// One run's traces and clears; none, with a message on stderr, when its files cannot be read.
std::optional<BoardCalibration::Run> ReadRun(const std::filesystem::path& dir, int seed) {
    std::string error;
    std::optional<std::vector<PieceTrace>> pieces = ParsePieceTracesCsv(ReadAll(CsvOf(dir, seed)), error);
    const std::optional<platform::JsonValue> report = platform::ParseJson(ReadAll(JsonOf(dir, seed)));
    // Both fields must be present, as the code below dereferences them without another check. The
    // traces are tested first in the message: if they parsed, the report is at fault, otherwise
    // the CSV parser's own error is shown.
    if (!pieces || !report || !report->Get("court_clear_times") || !report->Get("seconds")) {
        std::fprintf(stderr, "tt-calibrate: run %d: %s\n", seed, pieces ? "no readable report" : error.c_str());
        return std::nullopt;
    }
    BoardCalibration::Run run;
    run.pieces = std::move(*pieces);
    run.seconds = report->Get("seconds")->AsFloat().value_or(0);
    const platform::JsonValue clears = *report->Get("court_clear_times");
    // Each entry is read as a pair. Both values go from text through strtod, which gives 0 for
    // text that does not begin with a number.
    for (size_t i = 0; i < clears.Size(); ++i)
        run.clears.emplace_back(std::strtod(clears[i][0].Text().c_str(), nullptr),
                                std::strtod(clears[i][1].Text().c_str(), nullptr));
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    // Grows by each flag and value given, so defaults that were not typed do not appear in the
    // table's stamp.
    std::string command = argv[0];  // as it was typed
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every flag but --help takes a value, so a flag in last place, as in "--out t.json
        // --runs", ends in the usage text and exit code 2. --help prints the same text to standard
        // output and exits with 0.
        if (arg == "--help" || i + 1 >= argc) {
            std::fputs(kUsage, arg == "--help" ? stdout : stderr);
            return arg == "--help" ? 0 : 2;
        }
        const std::string v = argv[++i];
        if (arg != "--work") command += " " + arg + " " + v;  // where the runs' files go changes nothing
        // atoi gives 0 for text that is not a number, and the lower bound turns that into 1, so
        // "--runs 0" and "--runs x" both play one run.
        if (arg == "--runs") a.runs = std::max(1, std::atoi(v.c_str()));
        else if (arg == "--seconds") a.seconds = std::max(1.0, std::atof(v.c_str()));
        else if (arg == "--jobs") a.jobs = std::max(1, std::atoi(v.c_str()));
        else if (arg == "--binary") a.binary = v;
        else if (arg == "--work") a.workDir = v;
        else if (arg == "--out") a.out = v;
        else if (arg == "--from") a.from = v;
        else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // Checked before anything is played, so a forgotten --out does not cost a full set of runs.
    if (a.out.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<int> seeds;
    // The folder given with --from replaces a --work folder, and --runs, --seconds and --jobs have
    // no effect on what is read.
    if (!a.from.empty()) {
        a.workDir = a.from;
        // Counting stops at the first gap: with run-1.csv, run-2.csv and run-4.csv the seeds are 1
        // and 2.
        for (int seed = 1; std::filesystem::exists(CsvOf(a.from, seed)); ++seed) seeds.push_back(seed);
        if (seeds.empty()) {
            std::fprintf(stderr, "tt-calibrate: no run-1.csv in %s\n", a.from.c_str());
            return 1;
        }
    } else {
        if (a.workDir.empty()) {
            // mkdtemp replaces the X characters in place, so it needs a writable string, which
            // afterwards holds the folder's real name.
            std::string pattern = (std::filesystem::temp_directory_path() / "tt-calibrate-XXXXXX").string();
            if (!mkdtemp(pattern.data())) {
                std::fputs("tt-calibrate: cannot make a temporary folder\n", stderr);
                return 1;
            }
            a.workDir = pattern;
        }
        std::filesystem::create_directories(a.workDir);
        const auto begin = std::chrono::steady_clock::now();
        std::vector<std::pair<pid_t, int>> running;
        int next = 1, done = 0;
        // Keeps up to --jobs children alive. With 16 runs and 8 jobs, seeds 1 to 8 start at once
        // and each child that ends makes room for the next seed. Seeds started always equal done
        // plus running, so while done is below runs there is a child to wait for.
        while (done < a.runs) {
            while (next <= a.runs && static_cast<int>(running.size()) < a.jobs) {
                const pid_t pid = Start(a, next);
                if (pid < 0) {
                    std::fprintf(stderr, "tt-calibrate: cannot start %s\n", a.binary.c_str());
                    return 1;
                }
                running.emplace_back(pid, next++);
            }
            int status = 0;
            // Waits for whichever child ends first, so the pid has to be matched back to its seed.
            const pid_t pid = wait(&status);
            auto it = std::find_if(running.begin(), running.end(), [pid](const auto& r) { return r.first == pid; });
            if (it == running.end()) continue;
            const int seed = it->second;
            running.erase(it);
            ++done;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "tt-calibrate: run %d failed (see %s)\n", seed, JsonOf(a.workDir, seed).c_str());
                return 1;
            }
            seeds.push_back(seed);
            std::fprintf(stderr, "tt-calibrate: run %d of %d done (seed %d), %.0f s\n", done, a.runs, seed,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        }
        // Children end in any order. Sorting gives Estimate the runs in seed order, the same order
        // that --from would give for this folder.
        std::sort(seeds.begin(), seeds.end());
    }
    std::vector<BoardCalibration::Run> runs;
    for (int seed : seeds) {
        // One unreadable run stops the tool before the output file is opened, so an existing table
        // is left as it was.
        std::optional<BoardCalibration::Run> run = ReadRun(a.workDir, seed);
        if (!run) return 1;
        runs.push_back(std::move(*run));
    }
    BoardCalibration table = BoardCalibration::Estimate(runs);
    // Estimate returns a new table, so the stamp is set on its result, before Json() writes it
    // out.
    table.measured = Today();
    table.command = command;
    std::ofstream out(a.out, std::ios::binary | std::ios::trunc);
    out << table.Json();
    // Closing flushes the buffer, so the test below also catches an error that shows only in the
    // last write, as well as a file that did not open.
    out.close();
    if (!out) {
        std::fprintf(stderr, "tt-calibrate: cannot write %s\n", a.out.c_str());
        return 1;
    }
    int64_t pieces = 0;
    for (const BoardCalibration::Run& run : runs) pieces += static_cast<int64_t>(run.pieces.size());
    std::fprintf(stderr, "tt-calibrate: %zu runs, %lld pieces, %lld court clears: %s (runs in %s)\n", runs.size(),
                 static_cast<long long>(pieces), static_cast<long long>(table.clear.clears), a.out.c_str(),
                 a.workDir.c_str());
    return 0;
}
