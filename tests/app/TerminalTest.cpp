// What a player's terminal shows of a run, and what the log file in the data
// directory keeps.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ChildProcess.h"
#include "tests/support/TempDir.h"

using apptest::ChildProcess;

namespace {

// A file that does not exist reads as empty text, which lets a test poll the log before the child
// has created it.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A last line without a newline is kept too, so a message cut short is still checked.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(TerminalTest, TheLogFileKeepsEveryEngineLineAndNoSecretTheTerminalOnlyWarningsAndErrors) {
    testsupport::TempDir dir;
    const auto data = dir / "data";
    // Used twice: as the child's environment, and afterwards as the list of values that must not
    // turn up in its log.
    const std::map<std::string, std::string> secrets = {
        {"TILT_TOWER_PRO_KEY", "PROKEY7777SECRETVALUE0001"},
        {"TILT_TOWER_ACCESS_KEY", "ACCESSKEY7777SECRETVALUE000000002"},
        {"TILT_TOWER_WINDFALL_KEY", "WINDFALLKEY7777SECRET0003"},
        {"TILT_TOWER_WINDFALL_SECRET", "WINDFALLSECRET7777SECRETVALUE04"},
    };
    ChildProcess run({"simulate", "--seconds", "20", "--data-dir", data.string()}, secrets,
                     dir / "stderr.txt");
    const int status = run.Wait();
    // Asserted before the files are read, since a failed run would leave a log too short to prove
    // anything. The child's stderr is printed to explain the failure.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(dir / "stderr.txt");

    const std::string log = ReadAll(data / "tilt-tower.log");
    EXPECT_NE(log.find(" info: rudid"), std::string::npos) << "the channel line, always written";
    EXPECT_NE(log.find(" info: ad start"), std::string::npos);
    for (const auto& [name, value] : secrets) EXPECT_EQ(log.find(value), std::string::npos) << name;

    const std::vector<std::string> shown = LinesOf(ReadAll(dir / "stderr.txt"));
    for (size_t i = 0; i < shown.size(); ++i) {
        const std::string& line = shown[i];
        // Lists the only beginnings a terminal line may have; whatever else reaches stderr fails
        // with its text.
        const bool allowed = line.starts_with("warning: ") || line.starts_with("error: ") ||
                             line.starts_with("(repeated ") || line.starts_with("simulate: ");
        EXPECT_TRUE(allowed) << "an information line on the terminal: " << line;
        // The first line has no line before it. Only neighbours are compared, so the same warning
        // may return after a different one.
        if (i > 0) {
            EXPECT_NE(line, shown[i - 1]) << "a repeat not collapsed";
        }
    }
}

// Without a sound device the window says so in one line; ALSA's own
// diagnostics go to the log file.
TEST(TerminalTest, AWindowWithoutASoundDeviceSaysSoInOneLine) {
    testsupport::TempDir dir;
    const auto data = dir / "data";
    ChildProcess run({"--data-dir", data.string(), "--seed", "3"},
                     {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "alsa"}, {"ASAN_OPTIONS", "detect_leaks=0"}},
                     dir / "stderr.txt");  // the GL driver keeps its allocations at exit
    ASSERT_TRUE(run.started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits until the engine has written its channel line, so the signal does not hit a process
    // still starting. The deadline keeps a stuck start from blocking the test forever.
    while (ReadAll(data / "tilt-tower.log").find(" info: rudid") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The window was given no length to run, so the test has to end it before it can wait for it.
    run.Signal(SIGTERM);
    const int status = run.Wait();
    const std::string log = ReadAll(data / "tilt-tower.log");
    // Only the log tells whether the machine has a sound device, so the choice to skip comes after
    // the child has ended.
    if (log.find("no sound device") == std::string::npos) GTEST_SKIP() << "this machine has a sound device";
    ASSERT_TRUE(WIFEXITED(status)) << log;
    // SIGTERM is 15, so the status is 143.
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    const std::vector<std::string> shown = LinesOf(ReadAll(dir / "stderr.txt"));
    ASSERT_EQ(shown.size(), 1u) << ReadAll(dir / "stderr.txt");
    // Only the two ends are fixed; the reason in the brackets may vary.
    EXPECT_TRUE(shown[0].starts_with("warning: no sound device (")) << shown[0];
    EXPECT_TRUE(shown[0].ends_with("); playing silently")) << shown[0];
}

}  // namespace
