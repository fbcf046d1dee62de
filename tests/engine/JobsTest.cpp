// The worker pool: every item once, stages in order, any thread count.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/Jobs.h"

namespace {

using engine::Jobs;

// The parameter is the thread count. The setting is static and outlasts a test, so TearDown puts
// back 0, the machine's own count.
class JobsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { Jobs::SetThreadCount(GetParam()); }
    void TearDown() override { Jobs::SetThreadCount(0); }
};

TEST_P(JobsTest, ParallelForVisitsEveryItemOnce) {
    // Counts around the block size of 16: nothing, less than one block, and uneven ends such as
    // 4097, which is 256 blocks and one item.
    for (int count : {0, 1, 7, 100, 1000, 4097}) {
        std::vector<std::atomic<int>> seen(static_cast<size_t>(count));
        Jobs::ParallelFor(count, 16, [&](int begin, int end) {
            // A failed ASSERT here leaves only the lambda; it still marks the test as failed, and
            // the count check below runs after it.
            ASSERT_LE(0, begin);
            ASSERT_LE(begin, end);
            ASSERT_LE(end, count);
            for (int i = begin; i < end; ++i) seen[static_cast<size_t>(i)].fetch_add(1);
        });
        for (int i = 0; i < count; ++i) ASSERT_EQ(seen[static_cast<size_t>(i)].load(), 1) << "item " << i << " of " << count;
    }
}

// Each stage sees the one before it finished, whichever threads took part.
TEST_P(JobsTest, StagesRunInOrderAndEachBlockOnce) {
    constexpr int kStages = 50, kBlocks = 37;
    std::vector<std::atomic<int>> done(kStages);
    std::atomic<int> wrong{0}, taken{0};
    engine::Stages stages(kStages);
    // Every worker walks through all the stages, and Take shares out the blocks of each. A block
    // that finds fewer than 37 done in the stage before counts as wrong; in total 50 x 37 = 1850
    // blocks must run.
    Jobs::Run(Jobs::threadCount(), [&](int worker) {
        EXPECT_LT(worker, Jobs::threadCount());
        for (int s = 0; s < kStages; ++s)
            stages.Take(s, kBlocks, [&](int) {
                if (s > 0 && done[static_cast<size_t>(s - 1)].load() != kBlocks) wrong.fetch_add(1);
                done[static_cast<size_t>(s)].fetch_add(1);
                taken.fetch_add(1);
            });
    });
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(taken.load(), kStages * kBlocks);
}

TEST_P(JobsTest, AJobInsideAJobRunsOnItsThread) {
    std::atomic<int> items{0};
    Jobs::ParallelFor(64, 1, [&](int begin, int end) {
        // Weighted by the outer range's length, so the sum does not depend on how the 64 items are
        // split: a range of n adds 10 x n, together 640.
        Jobs::ParallelFor(10, 1, [&](int b, int e) { items.fetch_add((e - b) * (end - begin)); });
    });
    EXPECT_EQ(items.load(), 640);
}

INSTANTIATE_TEST_SUITE_P(Threads, JobsTest, ::testing::Values(1, 2, 4));

// 1000 is cut to the maximum, while -3 acts like 0 and gives the machine's count. The last call
// restores the default for later tests.
TEST(JobsCount, ZeroMeansTheMachineAndCountsAreClamped) {
    Jobs::SetThreadCount(0);
    EXPECT_EQ(Jobs::threadCount(), Jobs::MachineThreadCount());
    EXPECT_GE(Jobs::MachineThreadCount(), 1);
    Jobs::SetThreadCount(1000);
    EXPECT_EQ(Jobs::threadCount(), Jobs::kMaxThreads);
    Jobs::SetThreadCount(-3);
    EXPECT_EQ(Jobs::threadCount(), Jobs::MachineThreadCount());
    Jobs::SetThreadCount(0);
}

}  // namespace
