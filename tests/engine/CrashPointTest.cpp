// The kill tests' named crash sites: a Debug build ends the process at the
// Nth pass through the site that TILT_TOWER_CRASH_AT names, as kill -9 would.
#include "engine/CrashPoint.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How a child that passes `passes` times through each of two sites ends,
// with the variable set to `armed`: its exit code, or -signal.
int RunChild(const char* armed, int passes) {
    const pid_t child = fork();
    if (child == 0) {
        if (armed) setenv(engine::kCrashAtVariable, armed, 1);
        for (int i = 1; i <= passes; ++i) {
            engine::CrashPoint("other.site");
            engine::CrashPoint("test.site");
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(CrashPointTest, KillsAtTheNthPassOfTheNamedSiteOnly) {
#ifdef NDEBUG
    GTEST_SKIP() << "crash sites are compiled away in Release builds";
#endif
    struct Case {
        const char* armed;
        int passes;
        int end;
    };
    const Case cases[] = {
        {"test.site:3", 3, -SIGKILL},  // the third pass
        {"test.site:3", 2, 0},         // never reaches it
        {"test.site:1", 1, -SIGKILL},
        {"another.site:1", 5, 0},      // another name
        {nullptr, 5, 0},               // not armed
        {"test.site", 5, 0},           // malformed: no pass
        {"test.site:0", 5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RunChild(c.armed, c.passes), c.end) << (c.armed ? c.armed : "(unset)");
}

}  // namespace
