/*
 * Checks that a DataDirLock shuts out a second holder and frees the directory again, both when the
 * holder goes out of scope and when its process is killed. TryLock turns each attempt into an
 * optional error text, so a test reads a refusal as a value and an empty result as success. A
 * successful attempt leaves the directory unlocked, so a probe never disturbs the next one.
 */
#include "platform/DataDirLock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/StoreError.h"
#include "tests/support/TempDir.h"

using platform::DataDirLock;

namespace {

// The error of a lock attempt, or none when the lock was taken (and let go).
std::optional<std::string> TryLock(const std::filesystem::path& dir) {
    try {
        DataDirLock lock(dir);
        // Leaving the function destroys `lock`, which is what lets the directory go before the
        // caller looks at the result.
        return std::nullopt;
    } catch (const platform::StoreError& e) {
        return e.what();
    }
}

TEST(DataDirLockTest, ASecondHolderIsRefusedWithOneLineNamingTheDirectoryAndTheHolder) {
    testsupport::TempDir dir;
    {
        DataDirLock first(dir.path());
        const std::optional<std::string> refused = TryLock(dir.path());
        ASSERT_TRUE(refused);
        EXPECT_EQ(*refused, "the data directory " + dir.path().string() + " is in use by another tilt-tower (process " +
                                std::to_string(getpid()) + ")");
    }
    EXPECT_FALSE(TryLock(dir.path())) << "free again once the holder lets go";
}

TEST(DataDirLockTest, TheKernelReleasesTheLockOfAProcessThatDies) {
    testsupport::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataDirLock held(dir.path());
        const char byte = 1;
        // The byte is sent after the lock is taken, so the parent's blocking read below cannot
        // return before the child is the holder.
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        for (;;) pause();  // killed without running any destructor
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    const std::optional<std::string> refused = TryLock(dir.path());
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("(process " + std::to_string(child) + ")"), std::string::npos) << *refused;
    kill(child, SIGKILL);
    // Waits until the killed child is really gone; `kill` alone returns earlier, and the attempt
    // below could still meet the lock.
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(TryLock(dir.path()));
    close(ready[0]);
    close(ready[1]);
}

TEST(DataDirLockTest, ADirectoryWithoutRoomForTheLockFileIsReported) {
    const std::optional<std::string> refused = TryLock("/nonexistent-tilt-tower-dir");
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("/nonexistent-tilt-tower-dir/lock"), std::string::npos) << *refused;
}

}  // namespace
