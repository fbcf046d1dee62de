#include <gtest/gtest.h>

#include <filesystem>

#include "app/SimulateCommand.h"
#include "engine/Jobs.h"
#include "platform/Json.h"
#include "tests/support/TempDir.h"

namespace {

// The report without the fields that vary from run to run.
SimulateReport Reproducible(SimulateReport r) {
    r.wallSeconds = r.frameMsMedian = r.frameMsP99 = 0;
    return r;
}

bool operator==(const SimulateReport& a, const SimulateReport& b) {
    return SimulateJson(Reproducible(a)) == SimulateJson(Reproducible(b));
}

TEST(SimulateCommandTest, PlaysTapsAndReportsTheBoardAsOneJsonObject) {
    testsupport::TempDir dir;
    const SimulateReport r = RunSimulate({.seconds = 6, .tapRate = 3, .seed = 4, .dataDir = dir.path()}, nullptr);
    ASSERT_EQ(r.startupError, "");
    EXPECT_EQ(r.frames, 360);
    EXPECT_EQ(r.taps, 18);
    EXPECT_EQ(r.dropped, 18) << "every tap spends a coin while the balance lasts";
    EXPECT_EQ(r.coins, 100 - 18);
    EXPECT_EQ(r.level, 1);
    EXPECT_GT(r.piecesOnBoard, r.dropped) << "the taps' coins on the pre-coin layout";
    EXPECT_GT(r.frameMsMedian, 0);
    EXPECT_GE(r.frameMsP99, r.frameMsMedian);

    const std::string json = SimulateJson(r);
    EXPECT_EQ(json.back(), '\n');
    EXPECT_EQ(json.find('\n'), json.size() - 1) << "one line";
    const auto parsed = platform::ParseJson(json);
    ASSERT_TRUE(parsed && parsed->IsObject());
    const std::vector<std::string> keys = {"seconds", "seed", "frames", "wall_seconds", "taps", "dropped", "popped",
                                           "collected_box", "collected_ledge", "lost_sides", "pieces_on_board", "coins",
                                           "level", "slot_chances", "rewards_queued", "spins", "prizes",
                                           "fruits_collected", "super_shakes", "court_clears", "level_ups",
                                           "free_coins", "frame_ms_median", "frame_ms_p99"};
    EXPECT_EQ(parsed->Keys(), keys);
    EXPECT_EQ(parsed->Get("dropped")->AsInt(), 18);
    EXPECT_TRUE(parsed->Get("prizes")->IsObject()) << "prize ID to count";
}

TEST(SimulateCommandTest, TheSameSeedAndStoreGiveTheSameReportAndTheStoreCarriesOn) {
    testsupport::TempDir a, b, c;
    const SimulateOptions options{.seconds = 4, .tapRate = 2, .seed = 9};
    SimulateOptions inA = options, inB = options, inC = options;
    inA.dataDir = a.path();
    inB.dataDir = b.path();
    inC.dataDir = c.path();
    const SimulateReport first = RunSimulate(inA, nullptr);
    EXPECT_TRUE(first == RunSimulate(inB, nullptr)) << SimulateJson(first);
    // On one of the physics' threads as on the machine's count.
    engine::Jobs::SetThreadCount(1);
    EXPECT_TRUE(first == RunSimulate(inC, nullptr)) << "--threads 1";
    engine::Jobs::SetThreadCount(0);
    SimulateOptions otherSeed = options;
    otherSeed.seed = 10;
    EXPECT_FALSE(first == RunSimulate(otherSeed, nullptr)) << "a fresh temporary store, another seed";
    // A second run over the first one's store goes on from its balance.
    const SimulateReport again = RunSimulate(inA, nullptr);
    EXPECT_EQ(again.coins, first.coins - again.dropped);
}

}  // namespace
