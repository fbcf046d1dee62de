// The temporary data directory of a headless run is removed however the run
// ends: an error, a stop request, a crash.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/app/ChildProcess.h"
#include "tests/support/TempDir.h"

using apptest::ChildProcess;

namespace {

// True once the run has made its data directory and opened its store.
bool Started(const std::filesystem::path& temp) {
    // The data directory's own name is not known here, so each entry directly under temp is tried
    // as one. An empty temp gives false.
    for (const auto& entry : std::filesystem::directory_iterator(temp))
        if (std::filesystem::exists(entry.path() / "settings.db")) return true;
    return false;
}

TEST(ExitPathTest, AnErrorExitRemovesTheTemporaryDataDirectory) {
    testsupport::TempDir temp;
    const auto sandbox = temp / "sandbox-settings.json";
    std::ofstream(sandbox) << "{ not json";
    // The child gets a directory of its own as TMPDIR, because the settings file lies in temp and
    // would spoil the final emptiness check.
    const auto scratch = temp / "tmp";
    std::filesystem::create_directory(scratch);
    ChildProcess run({"simulate", "--seconds", "1", "--sandbox", sandbox.string()}, {{"TMPDIR", scratch.string()}});
    const int status = run.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
}

TEST(ExitPathTest, ASignalRemovesTheTemporaryDataDirectory) {
    struct Case {
        int signal;
        bool stops;  // a stop request: the run ends between frames with 128 + signal
    };
    // Stop requests must turn into an exit status, for example SIGINT (2) into 130. For the two
    // crash signals only a clean exit with 0 is ruled out, so death by the signal itself passes as
    // well.
    for (const Case c : {Case{SIGINT, true}, Case{SIGTERM, true}, Case{SIGHUP, true}, Case{SIGSEGV, false},
                         Case{SIGABRT, false}}) {
        testsupport::TempDir temp;
        // The run is made far longer than the test, so it is still playing when the signal
        // arrives.
        ChildProcess run({"simulate", "--seconds", "100000"}, {{"TMPDIR", temp.path().string()}});
        ASSERT_TRUE(run.started());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Started(temp.path()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Without a data directory in place the emptiness check below would pass with nothing
        // removed, so a start that missed the deadline ends the test here.
        ASSERT_TRUE(Started(temp.path())) << strsignal(c.signal);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        run.Signal(c.signal);
        const int status = run.Wait();
        if (c.stops) {
            ASSERT_TRUE(WIFEXITED(status)) << strsignal(c.signal);
            EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << strsignal(c.signal);
        } else {
            EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << strsignal(c.signal);
        }
        EXPECT_TRUE(std::filesystem::is_empty(temp.path())) << strsignal(c.signal);
    }
}

}  // namespace
