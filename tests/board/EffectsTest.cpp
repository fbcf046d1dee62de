// Board effects and the board manager's sequences: the pusher stop, the
// shakes that kick every piece, fruit and super-shake drops, and the drain
// of queued cash rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "board/CoinEffect.h"
#include "board/CoinManager.h"
#include "board/EffectsManager.h"
#include "board/Pusher.h"
#include "common/PropCtrl.h"
#include "economy/CoinCtrl.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "tests/board/BoardFixture.h"

namespace {

class EffectsTest : public boardtest::BoardTest {
protected:
    EffectsManager& effects() { return *board().effectsManager; }
};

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
    for (CoinEffect* p : pieces) turned.push_back(p->transform().rotation());
    const int vibrations = engine::Handheld::vibrationCount();
    effects().triggerEarthShakeEffect();
    Run(0.65);
    EXPECT_FALSE(effects().shakeEverything) << "0.7 s after the trigger";
    Frames(6);
    EXPECT_TRUE(effects().shakeEverything);
    EXPECT_EQ(engine::Handheld::vibrationCount(), vibrations + 1);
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
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{15, 34}));
    for (CoinEffect* p : Pieces()) EXPECT_EQ(p->rewardID, 0);
    EXPECT_EQ(std::accumulate(coins().useCoinAmount.begin(), coins().useCoinAmount.end(), 0), 0) << "not counted";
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
    const int before7 = PropCtrl::s_TodayRewardPoolCount[6], before3 = PropCtrl::s_TodayRewardPoolCount[2];
    env.ClearLogs();
    coins().AddWindfallReward(7);
    coins().AddWindfallReward(3);
    std::vector<std::pair<int, int64_t>> launched;  // reward ID, frame
    for (int f = 0; f < 12; ++f) {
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

}  // namespace
