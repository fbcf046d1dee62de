// Every frame ends with the settings store's commit; after a failure the
// commit is tried again every few seconds of game time, not every frame.
#include "platform/FrameCommit.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "platform/MemorySettingsStore.h"

using namespace platform;

namespace {

// Drives a FrameCommit through a runtime at 60 frames a second and reads the outcome from the
// memory store, whose `commits()` list grows with successful commits and whose `commitError()`
// keeps the last failure until a commit succeeds.
TEST(FrameCommitTest, EachFrameThatWroteIsOneCommitAndAFailedOneIsRetriedEveryFewSeconds) {
    MemorySettingsStore store;
    engine::Runtime runtime;
    runtime.AddSystem(std::make_unique<FrameCommit>(store));
    constexpr float dt = 1.0f / 60;

    store.SetInt("a", 1);
    store.SetInt("b", 1);
    runtime.Tick(dt);
    runtime.Tick(dt);  // wrote nothing
    ASSERT_EQ(store.commits().size(), 1u);
    EXPECT_EQ(store.commits()[0].values.size(), 2u);

    store.FailCommits("disk I/O error");
    store.SetInt("a", 2);
    runtime.Tick(dt);
    EXPECT_EQ(store.commitError(), "disk I/O error");
    // From here the store could commit again, so what holds the next write back is the pause
    // alone.
    store.FailCommits("");
    store.SetInt("b", 2);
    const int framesToRetry = static_cast<int>(FrameCommit::kRetrySeconds / dt);
    // Stops two frames short of the computed count, then runs three more, so the retry falls
    // between the two checks even if summing `dt` as floats shifts it by a frame.
    runtime.RunFrames(framesToRetry - 2, dt);
    EXPECT_EQ(store.commits().size(), 1u) << "no try before the pause is over";
    EXPECT_FALSE(store.commitError().empty());
    runtime.RunFrames(3, dt);
    ASSERT_EQ(store.commits().size(), 2u);
    EXPECT_EQ(store.commits()[1].values.size(), 2u) << "the retry holds the failed frame's writes and the later ones";
    EXPECT_TRUE(store.commitError().empty());
}

// The pause counts from a failure FrameCommit did not cause itself: the direct Commit below fails,
// and the next tick must leave the store alone.
TEST(FrameCommitTest, ACommitThatFailedEarlierInTheFrameIsNotTriedAgainAtItsEnd) {
    MemorySettingsStore store;
    engine::Runtime runtime;
    runtime.AddSystem(std::make_unique<FrameCommit>(store));
    constexpr float dt = 1.0f / 60;
    store.FailCommits("disk I/O error");
    store.SetInt("reward_cache_sent", 1);
    EXPECT_FALSE(store.Commit());  // as the reward drain's, at the start of a frame
    store.FailCommits("");
    runtime.Tick(dt);
    EXPECT_EQ(store.commitError(), "disk I/O error") << "the failure stands until the pause is over";
    EXPECT_TRUE(store.commits().empty());
    runtime.RunFrames(static_cast<int>(FrameCommit::kRetrySeconds / dt) + 2, dt);
    EXPECT_TRUE(store.commitError().empty());
    EXPECT_EQ(store.commits().size(), 1u);
}

}  // namespace
