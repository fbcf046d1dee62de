// Pieces leaving the board: over the ledge, into the collect box, off the
// sides; each is credited at most once, and the court counters follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "board/BoardStats.h"
#include "board/BucketCoinCollector.h"
#include "board/CoinDestroyer.h"
#include "board/CoinEffect.h"
#include "board/CoinManager.h"
#include "board/CollectBoxCtrl.h"
#include "board/SaveManager.h"
#include "common/AudioManager.h"
#include "common/GameFlags.h"
#include "common/PropCtrl.h"
#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "scenes/BoardScene.h"
#include "tests/board/BoardFixture.h"

namespace {

using engine::Vector3;

class CollectorTest : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        GameFlags::IsMoneyUser = true;
        ClearBoard();
        env.ClearLogs();
    }
    // Reward events reported to the cash-reward service, in order.
    std::vector<int> Launched() {
        std::vector<int> ids;
        for (const auto& call : env.javaBridge().calls())
            if (call.method == "launchEvent") ids.push_back(call.args.at(0).AsInt());
        return ids;
    }
    int CourtCoins() {
        int n = 0;
        for (int c : CoinCtrl::sInstance->useCoinAmount) n += c;
        return n;
    }
    // A coin carrying a reward, dropped over the front edge away from the box.
    CoinEffect* CoinOverTheLedge() {
        const float z = -CoinManager::sInstance->collectBox->gameObject().transform().position().z > 0 ? 2.8f : -2.8f;
        CoinEffect* coin = Drop(1, {-0.05f, 0.08f, z});
        EXPECT_GT(coin->rewardID, 0) << "the first coin of a day carries a reward";
        return coin;
    }
};

TEST_F(CollectorTest, ACoinOverTheLedgeIsCreditedOnceAndLeavesTheCourt) {
    CoinEffect* coin = CoinOverTheLedge();
    const int rewardID = coin->rewardID;
    const std::string id = (Frames(1), coin->coinData->id);
    ASSERT_EQ(coins().GetRewardAmountInCourt(rewardID), 1);
    ASSERT_EQ(CourtCoins(), 1);
    const int grantedBefore = PropCtrl::s_TodayRewardPoolCount[rewardID - 1];
    Run(3.0);
    EXPECT_EQ(BoardStats::Get().collectedLedge, 1);
    EXPECT_EQ(BoardStats::Get().collectedBox, 0);
    EXPECT_EQ(Launched(), std::vector<int>{rewardID}) << "reported once";
    EXPECT_EQ(PropCtrl::s_TodayRewardPoolCount[rewardID - 1], grantedBefore + 1);
    EXPECT_TRUE(coins().rewardCacheList.empty());
    EXPECT_EQ(coins().GetRewardAmountInCourt(rewardID), 0);
    EXPECT_EQ(CourtCoins(), 0);
    EXPECT_EQ(Saved().count(id), 0u);
    EXPECT_TRUE(Pieces().empty());
    EXPECT_EQ(coins().lhjCanPlayCount, 0) << "the ledge earns no slot chance";
}

TEST_F(CollectorTest, APieceInTheBoxAndTheBucketInOneFrameIsCreditedOnceWithOneSlotChance) {
    CoinEffect* coin = Drop(2, {2.0f, 0.1f, 0});
    Frames(1);
    const int rewardID = coin->rewardID;
    auto& collider = *coin->GetComponent<engine::Collider>();
    auto* box = engine::FindObjectOfType<CollectBoxCtrl>();
    auto* bucket = engine::FindObjectOfType<BucketCoinCollector>();
    // Both volumes report the piece in the same frame, in either order.
    box->OnTriggerEnter(collider);
    bucket->OnTriggerEnter(collider);
    box->OnTriggerEnter(collider);
    Run(1.0);
    EXPECT_EQ(BoardStats::Get().collectedBox + BoardStats::Get().collectedLedge, 1);
    // The HUD spends a chance at once on a spin, so count chances waiting and spun.
    EXPECT_EQ(coins().lhjCanPlayCount + coins().lhjLifePlayCount, 1);
    EXPECT_EQ(Launched().size(), rewardID > 0 ? 1u : 0u);
    EXPECT_EQ(CourtCoins(), 0);
    EXPECT_TRUE(Pieces().empty());
    const auto& sounds = AudioManager::instance->soundAudioSources->history();
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](const auto& p) { return p.clip == "SFX/slot"; }), 1);
}

TEST_F(CollectorTest, APieceLostAtTheSideCreditsNothing) {
    CoinEffect* coin = Drop(1, {1.5f, -1.0f, BoardGeometry::kHalfWidth + 1.0f});
    const int rewardID = coin->rewardID;
    Run(2.0);
    EXPECT_EQ(BoardStats::Get().lostSides, 1);
    EXPECT_EQ(BoardStats::Get().collectedLedge + BoardStats::Get().collectedBox, 0);
    EXPECT_TRUE(Launched().empty());
    EXPECT_EQ(coins().lhjCanPlayCount, 0);
    EXPECT_EQ(coins().GetRewardAmountInCourt(rewardID), 0) << "its reward is free for the next piece";
    EXPECT_EQ(CourtCoins(), 0);
}

TEST_F(CollectorTest, ACollectedFruitIsMarkedAndACommonUsersCoinCreditsNothing) {
    GameFlags::IsMoneyUser = false;
    Drop(15, {-0.05f, 0.2f, 2.8f});  // fruit 6
    CoinOverTheLedge();
    Run(3.0);
    EXPECT_EQ(BoardStats::Get().collectedLedge + BoardStats::Get().collectedBox, 2);
    EXPECT_TRUE(coins().IsLockFruit(6));
    EXPECT_FALSE(coins().IsLockFruit(5));
    EXPECT_TRUE(Launched().empty());
    EXPECT_EQ(BoardStats::Get().rewardsQueued, 0);
}

// A piece restored where a collector takes it at once (the last stored pose
// lies in a volume) meets the collector only after it has started, and once
// credited never comes back.
TEST_F(CollectorTest, ARestoredPieceLyingInACollectorIsCreditedOnceOverThreeLaunchesAndLeavesTheStore) {
    const engine::Transform& field = engine::GameObject::FindWithTag("CoinsPlayField")->transform();
    auto plant = [&](const std::string& id, Vector3 world) {
        CoinData record;
        record.id = id;
        record.objectName = "Coin1(Clone)";
        record.coinID = 1;
        record.rewardID = 6;
        const Vector3 local = field.InverseTransformPoint(world);
        record.posX = local.x, record.posY = local.y, record.posZ = local.z;
        BinaryWriter data, pose;
        data.Write(record);
        record.WritePose(pose);
        env.settings().PutPiece(SaveManager::SaveKey(), id, {data.bytes().begin(), data.bytes().end()},
                                {pose.bytes().begin(), pose.bytes().end()});
    };
    plant("in-the-bucket", {-1.5f, -3.5f, 0});
    plant("in-the-box-mouth", BoardGeometry::kBoxLeft + Vector3{0, 0.05f, 0});
    int reports = 0, chances = 0;
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        env.ClearLogs();
        env.Restart();
        GameFlags::IsMoneyUser = true;  // as the bootstrap sets it before the board starts
        StartBoard();
        Run(1.0);
        reports += static_cast<int>(Launched().size());
        chances = coins().lhjCanPlayCount + coins().lhjLifePlayCount;
        EXPECT_EQ(Saved().count("in-the-bucket"), 0u);
        EXPECT_EQ(Saved().count("in-the-box-mouth"), 0u);
        EXPECT_EQ(PieceWithId("in-the-bucket"), nullptr);
        EXPECT_EQ(PieceWithId("in-the-box-mouth"), nullptr);
        EXPECT_EQ(reports, 2) << "each piece's reward reported once";
        EXPECT_EQ(chances, 1) << "the box's piece earned one slot chance";
    }
}

TEST_F(CollectorTest, APieceLandsWithOneSound) {
    // The pre-coin layout landed in the board's first frame, before it was cleared.
    const auto setupSounds = static_cast<long>(AudioManager::instance->soundAudioSources->history().size());
    Drop(3, {2.0f, 1.5f, 0});
    Run(3.0);
    const auto& sounds = AudioManager::instance->soundAudioSources->history();
    EXPECT_EQ(std::count_if(sounds.begin() + setupSounds, sounds.end(),
                            [](const auto& p) { return p.clip.rfind("SFX/coins_drop_", 0) == 0; }),
              1);
}

}  // namespace
