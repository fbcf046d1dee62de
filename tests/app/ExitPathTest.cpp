// The temporary data directory of a headless run is removed however the run
// ends: an error, a stop request, a crash.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

extern char** environ;

namespace {

// tilt-tower with its temporary folder under `temp`, quiet on the terminal.
pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& temp) {
    std::vector<std::string> env = {"TMPDIR=" + temp.string(), "TILT_TOWER_LOG=0"};
    for (char** e = environ; *e; ++e)
        if (!std::string(*e).starts_with("TMPDIR=") && !std::string(*e).starts_with("TILT_TOWER_LOG=")) env.push_back(*e);
    std::vector<std::string> argv = {TT_TILT_TOWER};
    argv.insert(argv.end(), args.begin(), args.end());
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> p;
        for (std::string& t : texts) p.push_back(t.data());
        p.push_back(nullptr);
        return p;
    };
    std::vector<char*> argvp = pointers(argv), envp = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, TT_TILT_TOWER, &actions, nullptr, argvp.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return status;
}

// True once the run has made its data directory and opened its store.
bool Started(const std::filesystem::path& temp) {
    for (const auto& entry : std::filesystem::directory_iterator(temp))
        if (std::filesystem::exists(entry.path() / "settings.db")) return true;
    return false;
}

bool Empty(const std::filesystem::path& temp) { return std::filesystem::is_empty(temp); }

TEST(ExitPathTest, AnErrorExitRemovesTheTemporaryDataDirectory) {
    testsupport::TempDir temp;
    const auto sandbox = temp / "sandbox-settings.json";
    std::ofstream(sandbox) << "{ not json";
    const auto scratch = temp / "tmp";
    std::filesystem::create_directory(scratch);
    const int status = Wait(Start({"simulate", "--seconds", "1", "--sandbox", sandbox.string()}, scratch));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(Empty(scratch));
}

TEST(ExitPathTest, ASignalRemovesTheTemporaryDataDirectory) {
    struct Case {
        int signal;
        bool stops;  // a stop request: the run ends between frames with 128 + signal
    };
    for (const Case c : {Case{SIGINT, true}, Case{SIGTERM, true}, Case{SIGHUP, true}, Case{SIGSEGV, false},
                         Case{SIGABRT, false}}) {
        testsupport::TempDir temp;
        const pid_t pid = Start({"simulate", "--seconds", "100000"}, temp.path());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Started(temp.path()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(Started(temp.path())) << strsignal(c.signal);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(pid, c.signal);
        const int status = Wait(pid);
        if (c.stops) {
            ASSERT_TRUE(WIFEXITED(status)) << strsignal(c.signal);
            EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << strsignal(c.signal);
        } else {
            EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << strsignal(c.signal);
        }
        EXPECT_TRUE(Empty(temp.path())) << strsignal(c.signal);
    }
}

}  // namespace
