// Board effects and the board manager's sequences: the pusher stop, the
// shakes that kick every piece, fruit and super-shake drops, and the drain
// of queued cash rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>

#include "board/CoinEffect.h"
#include "board/CoinManager.h"
#include "board/EffectsManager.h"
#include "board/Pusher.h"
#include "common/PropCtrl.h"
#include "economy/CoinCtrl.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "platform/FrameCommit.h"
#include "platform/MemorySettingsStore.h"
#include "tests/board/BoardFixture.h"

namespace {

// Triggers board effects and reward grants directly on the managers, then steps frames and checks
// state on both sides of each deadline. The first tests cover the pusher stop, the shake and the
// special drops. The later ones follow a cash reward through the settings store: it is queued,
// marked as sent, committed, reported through the Java bridge, counted against its pool and taken
// off the queue. That order matters across a restart, since a reward already marked is counted but
// not reported again.
class EffectsTest : public boardtest::BoardTest {
protected:
    EffectsManager& effects() { return *board().effectsManager; }
};

// Counting from the first stop, the second comes at 1.0 s and the checks at 2.9, 3.1 and 4.6 s.
// The bar moves again by 3.1 although the second stop began only 2.1 s before, and that stop's own
// end near 4 s leaves the bar running.
TEST_F(EffectsTest, TwoPusherStopsOneSecondApartEndThreeSecondsAfterTheFirst) {
    Pusher& bar = *board().pushBar;
    effects().runEffect(static_cast<int>(CoinEffect::Effect::StopCoin), 1);
    Run(1.0);
    effects().runEffect(static_cast<int>(CoinEffect::Effect::StopCoin), 1);
    Run(1.9);
    EXPECT_TRUE(bar.paused);
    Run(0.2);
    EXPECT_FALSE(bar.paused) << "the first stop's end clears the pause";
    Run(1.5);
    EXPECT_FALSE(bar.paused);
}

TEST_F(EffectsTest, AShakeKicksAndTurnsEveryPieceOnce) {
    Run(1.0);
    const std::vector<CoinEffect*> pieces = Pieces();
    ASSERT_GT(pieces.size(), 10u);
    std::vector<engine::Quaternion> turned;
    // Copies of the rotations before the shake; index i here belongs to pieces[i] in the
    // comparison below.
    for (CoinEffect* p : pieces) turned.push_back(p->transform().rotation());
    const int vibrations = engine::Handheld::vibrationCount();
    effects().triggerEarthShakeEffect();
    Run(0.65);
    EXPECT_FALSE(effects().shakeEverything) << "0.7 s after the trigger";
    // Six frames are 0.1 s, so this reaches 0.75 s after the trigger.
    Frames(6);
    EXPECT_TRUE(effects().shakeEverything);
    EXPECT_EQ(engine::Handheld::vibrationCount(), vibrations + 1);
    // Each comparison adds 0 or 1, so the totals equal the number of pieces only if every one of
    // them passed. Comparing totals gives one failure message instead of one for each piece.
    int moving = 0, turnedNow = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        moving += pieces[i]->GetComponent<engine::Rigidbody>()->velocity().y > 0.05f;
        turnedNow += engine::Quaternion::Angle(turned[i], pieces[i]->transform().rotation()) > 0.5f;
    }
    EXPECT_EQ(moving, static_cast<int>(pieces.size())) << "every piece kicked upwards";
    EXPECT_EQ(turnedNow, static_cast<int>(pieces.size()));
    Run(1.2);
    EXPECT_FALSE(effects().shakeEverything) << "over after shakeLength";
}

TEST_F(EffectsTest, AFruitAndASuperShakeDropAndShowTheirAnimations) {
    ClearBoard();
    board().AddNewFruit(6);
    board().AddSuperShake();
    ASSERT_EQ(Pieces().size(), 2u);
    std::vector<int> ids;
    for (CoinEffect* p : Pieces()) ids.push_back(p->coinID);
    // Sorted so that the check does not depend on the order in which Pieces() lists the two drops.
    // Fruit 6 is coin ID 15 and the super shake is 34.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{15, 34}));
    for (CoinEffect* p : Pieces()) EXPECT_EQ(p->rewardID, 0);
    EXPECT_EQ(std::accumulate(coins().useCoinAmount.begin(), coins().useCoinAmount.end(), 0), 0) << "not counted";
    // The checks fall at 1.1, 1.3 and 2.3 s after the drop, around a showing that lasts from 1.2
    // to 2.2 s.
    Run(1.1);
    EXPECT_FALSE(board().fruitAni->activeSelf());
    Run(0.2);
    EXPECT_TRUE(board().fruitAni->activeSelf()) << "1.2 s after the drop";
    EXPECT_TRUE(board().prizeAni->activeSelf());
    Run(1.0);
    EXPECT_FALSE(board().fruitAni->activeSelf()) << "for 1 s";
    EXPECT_FALSE(board().prizeAni->activeSelf());
}

TEST_F(EffectsTest, RewardsQueuedInOneFrameAreReportedByOneDrainInQueueOrder) {
    // The pool counts are indexed by reward ID minus one, so reward 7 is at 6 and reward 3 at 2.
    const int before7 = PropCtrl::s_TodayRewardPoolCount[6], before3 = PropCtrl::s_TodayRewardPoolCount[2];
    env.ClearLogs();
    coins().AddWindfallReward(7);
    coins().AddWindfallReward(3);
    std::vector<std::pair<int, int64_t>> launched;  // reward ID, frame
    for (int f = 0; f < 12; ++f) {
        // The log is read before the next frame runs, so frameCount() still names the frame that
        // made the call. Clearing it afterwards keeps a call from being recorded twice. At 60
        // frames a second, the expected gap of 3 frames is 0.05 s.
        for (const auto& call : env.javaBridge().calls())
            if (call.method == "launchEvent") launched.push_back({call.args.at(0).AsInt(), env.runtime().frameCount()});
        env.ClearLogs();
        Frames(1);
    }
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0].first, 7);
    EXPECT_EQ(launched[1].first, 3);
    EXPECT_EQ(launched[1].second - launched[0].second, 3) << "0.05 s apart";
    EXPECT_TRUE(coins().rewardCacheList.empty());
    EXPECT_EQ(PropCtrl::s_TodayRewardPoolCount[6], before7 + 1);
    EXPECT_EQ(PropCtrl::s_TodayRewardPoolCount[2], before3 + 1);
}

// The drain tells the service of a reward only at a frame's start, where the
// frame that credited it has been committed, and only once the mark that it
// was sent is committed, alone.
TEST_F(EffectsTest, ARewardIsReportedOnlyOnceItsSentMarkIsCommittedAlone) {
    auto& store = dynamic_cast<platform::MemorySettingsStore&>(env.settings());
    struct AtLaunch {
        bool pending;
        platform::SettingsStore::Changes lastCommit;
    };
    std::vector<AtLaunch> launches;
    // The answer runs inside the launchEvent call, so it captures the store as it is at that
    // moment. After the frame it would be too late, because the mark has been reset by then.
    env.javaBridge().Answer("launchEvent", [&](const auto&) {
        launches.push_back({store.HasPendingWrites(), store.commits().back()});
        return platform::JavaValue();
    });
    const int before = PropCtrl::s_TodayRewardPoolCount[6];
    coins().AddWindfallReward(7);
    // Committing the queued reward now leaves the drain's own commit with nothing but the sent
    // mark, which is what lastCommit is compared with below.
    ASSERT_TRUE(store.Commit());  // as the frame that credited it ends
    EXPECT_TRUE(launches.empty()) << "not in the frame that queued it";
    Frames(1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_FALSE(launches[0].pending);
    EXPECT_EQ(launches[0].lastCommit.values,
              (std::map<std::string, std::optional<platform::SettingsValue>>{{"reward_cache_sent", 1}}));
    EXPECT_EQ(env.settings().GetInt("reward_cache_sent"), 0) << "counted and taken off in the same frame";
    EXPECT_EQ(env.settings().GetString("reward_cache_list"), "");
    EXPECT_EQ(PropCtrl::s_TodayRewardPoolCount[6], before + 1);
}

TEST_F(EffectsTest, ARewardMarkedAsSentByARunThatEndedIsCountedAndDroppedNeverReportedAgain) {
    const int before7 = PropCtrl::s_LifeRewardPoolCount[6];
    coins().AddWindfallReward(7);
    coins().AddWindfallReward(3);
    // The mark applies to the head of the queue, reward 7, and leaves reward 3 unsent behind it.
    coins().MarkFirstWindfallRewardSent();
    env.settings().Commit();
    env.ClearLogs();
    Restart();  // the run ended after the mark, before the count
    Run(1.0);
    for (const auto& call : env.javaBridge().calls()) EXPECT_NE(call.method, "launchEvent");
    EXPECT_EQ(PropCtrl::s_LifeRewardPoolCount[6], before7 + 1) << "counted against its pool";
    EXPECT_EQ(coins().rewardCacheList, std::vector<int>{3}) << "the unsent one waits for the next reward";
    EXPECT_FALSE(coins().IsFirstWindfallRewardSent());
    // The full second after the restart reported nothing, so the leftover 3 does not start a drain
    // by itself. Adding 5 starts one, and 3 goes out first because it is ahead in the queue.
    coins().AddWindfallReward(5);
    Run(0.5);
    std::vector<int> launched;
    for (const auto& call : env.javaBridge().calls())
        if (call.method == "launchEvent") launched.push_back(call.args.at(0).AsInt());
    EXPECT_EQ(launched, (std::vector<int>{3, 5}));
}

TEST_F(EffectsTest, WhileTheStoreCannotSaveNoRewardIsReportedAndNoTapSpends) {
    auto& store = dynamic_cast<platform::MemorySettingsStore&>(env.settings());
    store.FailCommits("database or disk is full");
    coins().AddWindfallReward(7);
    Run(2.0);
    EXPECT_TRUE(env.javaBridge().CallsOf("launchEvent").empty());
    EXPECT_FALSE(board().CanSpawnCoin());
    store.FailCommits("");
    // Waits out the pause before a failed commit is tried again, with half a second more for the
    // drain to report the reward.
    Run(platform::FrameCommit::kRetrySeconds + 0.5);
    EXPECT_EQ(env.javaBridge().CallsOf("launchEvent").size(), 1u) << "once a commit succeeds again";
    EXPECT_TRUE(board().CanSpawnCoin());
}

}  // namespace
