// The kill suite: `tilt-tower simulate` killed at every named crash site of
// the Debug build and at random moments, and once out of disk space; after
// each a relaunch and the invariants of tools/killsuite/KillSuite.h (pools
// within their limits, at most the reward in flight lost and none paid
// twice, the heap conserved, court counters equal to the pieces, the balance
// not negative, every spent chance a spin paid or pending). The long run is
// tools/killsuite (tt-killsuite --kills N).
#include "tools/killsuite/KillSuite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/TempDir.h"

namespace {

using ::testing::IsEmpty;

class KillSuiteTest : public ::testing::Test {
protected:
    killsuite::Suite MakeSuite() {
        return killsuite::Suite({.binary = TT_TILT_TOWER,
                                 .contentDir = std::filesystem::path(TT_SOURCE_DIR) / "content",
                                 .dataDir = work / "player"});
    }
    testsupport::TempDir work;
};

class CrashSiteTest : public KillSuiteTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CrashSiteTest, KilledAtTheFirstAndFourthPassTheRelaunchFindsEveryInvariant) {
#ifdef NDEBUG
    GTEST_SKIP() << "crash sites are compiled away in Release builds";
#endif
    killsuite::Suite suite = MakeSuite();
    suite.CrashAt(GetParam(), 1);
    suite.CrashAt(GetParam(), 4);
    EXPECT_THAT(suite.violations(), IsEmpty());
    EXPECT_EQ(suite.figures().kills, 2);
}

INSTANTIATE_TEST_SUITE_P(Sites, CrashSiteTest, ::testing::ValuesIn(killsuite::kCrashSites),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) c = c == '.' ? '_' : c;
                             return name;
                         });

TEST_F(KillSuiteTest, ACommitKilledDeepInARunLeavesAWholeFrame) {
#ifdef NDEBUG
    GTEST_SKIP() << "crash sites are compiled away in Release builds";
#endif
    killsuite::Suite suite = MakeSuite();
    suite.CrashAt("frame.commit", 400);
    EXPECT_THAT(suite.violations(), IsEmpty());
}

class RandomKillTest : public KillSuiteTest, public ::testing::WithParamInterface<int> {};

TEST_P(RandomKillTest, SixKillsAtRandomMomentsEachRelaunchFindsEveryInvariant) {
    killsuite::Suite suite = MakeSuite();
    suite.RandomKills(6, static_cast<uint64_t>(GetParam()));
    EXPECT_THAT(suite.violations(), IsEmpty());
    EXPECT_EQ(suite.figures().kills, 6);
    EXPECT_EQ(suite.figures().relaunches, 6);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKillTest, ::testing::Range(1, 5));

TEST_F(KillSuiteTest, AFullDiskEndsSimulateWithOneLineAndLeavesAConsistentStore) {
    killsuite::Suite suite = MakeSuite();
    suite.FullDisk(256 * 1024);
    EXPECT_THAT(suite.violations(), IsEmpty());
}

}  // namespace
