// The board slot machine's economy: the forced court clear, the prize draw
// with its thresholds and the ratio K, prize effects, fruits and the queue of
// collected rewards.
#include <gtest/gtest.h>

#include <set>

#include "board/CoinManager.h"
#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"
#include "tests/economy/HandTables.h"
#include "tests/support/GameTestEnvironment.h"

namespace {

using testsupport::GameTestEnvironment;

class SlotTest : public ::testing::Test {
protected:
    void SetUp() override { CoinCtrl::Init(); }
    CoinCtrl& coins() { return *CoinCtrl::sInstance; }
    // Prize weights 10, 20, ..., 110.
    void SetPrizeWeights() {
        coins().lhjWeightList.clear();
        for (int id = 1; id <= 11; ++id) coins().lhjWeightList.push_back({.id = id, .weight = 10 * id});
    }
    // Cash and coin rewards available to the slot prizes: one pool each.
    void SetAvailable(int cash, int coin) {
        SetPools({Pool(1, cash, {.rewardType = 1}), Pool(2, coin)});
        SetCoinTypes({{.coinID = 6, .type = 1, .rewardList = {1}}, {.coinID = 1, .type = 0, .rewardList = {2}}});
        coins().dropCashWeightList = {{.coinID = 6, .weight = 1}};
        coins().dropCoinWeightList = {{.coinID = 1, .weight = 1}};
    }
    GameTestEnvironment env;
};

TEST_F(SlotTest, TheCourtClearIsForcedFromThePlayThatReachesMaxCount) {
    coins().reward2RatioList = {{.level = 1, .minCount = 10, .maxCount = 20}, {.level = 2, .minCount = 2, .maxCount = 5}};
    SetPrizeWeights();
    coins().lhjWeightList[1].weight = 0;  // prize 2 only by the rule
    struct Case {
        int level, plays;
        bool forced;
    };
    const Case cases[] = {{1, 1, false}, {1, 19, false}, {1, 20, true}, {1, 35, true},
                          {2, 4, false}, {2, 5, true},   {9, 4, false}, {9, 5, true}};
    for (const Case& c : cases) {
        coins().userLevel = c.level;
        coins().lhjLifePlayCount = c.plays;
        std::set<int> prizes;
        for (int i = 0; i < 200; ++i) prizes.insert(coins().GetLHJPoolID());
        EXPECT_EQ(coins().IsHasLHJReward2(), c.forced) << "level " << c.level << ", play " << c.plays;
        if (c.forced) {
            EXPECT_EQ(prizes, std::set<int>{2}) << "level " << c.level << ", play " << c.plays;
        } else {
            EXPECT_EQ(prizes.count(2), 0u) << "level " << c.level << ", play " << c.plays;
        }
    }
    coins().reward2RatioList = {{.level = 1, .minCount = 5, .maxCount = 4}};  // divisor 0
    coins().lhjLifePlayCount = 50;
    EXPECT_FALSE(coins().IsHasLHJReward2());
}

TEST_F(SlotTest, PrizesThePoolsCannotCoverAreNotDrawnAndKScalesFruitAndNothing) {
    SetPrizeWeights();
    struct Case {
        int cash, coin;
        std::set<int> zeroPrizes;
    };
    const Case cases[] = {
        {25, 500, {}},           {24, 500, {3}},       {10, 500, {3}},         {9, 500, {3, 4}},
        {25, 499, {5}},          {25, 300, {5}},       {25, 299, {5, 6}},      {25, 75, {5, 6}},
        {25, 74, {5, 6, 7}},     {25, 25, {5, 6, 7}},  {25, 24, {5, 6, 7, 8}}, {0, 0, {3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SetAvailable(c.cash, c.coin);
        EXPECT_EQ(coins().GetDropCashAmount(), c.cash);
        EXPECT_EQ(coins().GetDropCoinAmount(), c.coin);
        std::vector<int> expected;
        for (int prize = 1; prize <= 11; ++prize) expected.push_back(c.zeroPrizes.count(prize) ? 0 : 10 * prize);
        EXPECT_EQ(coins().GetLHJOtherWeights(), expected) << "cash " << c.cash << ", coin " << c.coin;
    }
    // Pieces already on the court count against what the prizes may pop.
    SetAvailable(30, 500);
    PutOnCourt(1, 6);
    EXPECT_EQ(coins().GetLHJOtherWeights()[2], 0);

    env.settings().SetInt("lhj_ratio_K", 7);
    const std::vector<int> weights = coins().GetLHJOtherWeights();
    EXPECT_EQ(weights[8], 90 * 7);
    EXPECT_EQ(weights[9], 100 * 7);
    EXPECT_EQ(weights[10], 110);
}

TEST_F(SlotTest, KDropsByTwoPerSpinAndJumpsAfterBigCoinPrizes) {
    struct Case {
        const char* what;
        std::vector<int> prizes;
        std::vector<int> k;
    };
    const Case cases[] = {
        {"a 500-coin prize, then small ones", {5, 1, 8, 10, 9, 1, 1}, {11, 9, 7, 5, 3, 1, 1}},
        {"a 300-coin prize", {1, 6, 4}, {1, 11, 9}},
        {"a 75-coin prize", {7, 7, 3}, {9, 9, 7}},
    };
    for (const Case& c : cases) {
        env.settings().DeleteKey("lhj_ratio_K");
        EXPECT_EQ(coins().GetLhjRatioK(), 1);
        std::vector<int> k;
        for (int prize : c.prizes) {
            coins().ReduceLhjRatioK();
            coins().RestLhjRatioK(prize);
            k.push_back(env.settings().GetInt("lhj_ratio_K"));
        }
        EXPECT_EQ(k, c.k) << c.what;
    }
}

TEST_F(SlotTest, EachPrizeQueuesItsPiecesAndHoldsTheNextSpin) {
    struct Case {
        int prize, cash, coin;
    };
    for (const Case& c : {Case{1, 0, 0}, Case{2, 0, 0}, Case{3, 25, 0}, Case{4, 10, 0}, Case{5, 0, 500},
                          Case{6, 0, 300}, Case{7, 0, 75}, Case{8, 0, 25}, Case{9, 0, 0}, Case{10, 0, 0},
                          Case{11, 0, 0}, Case{0, 0, 0}, Case{12, 0, 0}}) {
        coins().lhjPopCashAmount = coins().lhjPopCoinAmount = 0;
        coins().GetLHJReward(c.prize);
        EXPECT_EQ(coins().lhjPopCashAmount, c.cash) << c.prize;
        EXPECT_EQ(coins().lhjPopCoinAmount, c.coin) << c.prize;
        EXPECT_EQ(coins().IsLHJInWork(), c.cash + c.coin > 0) << c.prize;
    }
    coins().AddLHJPopCashAmount(1);
    coins().RemoveLHJPopCashAmount();
    coins().RemoveLHJPopCashAmount();
    EXPECT_EQ(coins().lhjPopCashAmount, 0);
    EXPECT_EQ(env.settings().GetInt("lhj_pop_cash_amount", -1), 0);
    coins().StartClearCourt();
    EXPECT_TRUE(coins().IsLHJInWork());
    coins().EndClearCourt();
    EXPECT_FALSE(coins().IsLHJInWork());
}

TEST_F(SlotTest, ChancesAndPlaysAreCountedAndFloored) {
    coins().AddLHJPlayChance();
    coins().AddLHJPlayChance(3);
    coins().UseLHJPlayChance();
    EXPECT_EQ(env.settings().GetInt("lhj_can_play_count"), 3);
    for (int i = 0; i < 5; ++i) coins().UseLHJPlayChance();
    EXPECT_EQ(coins().lhjCanPlayCount, 0);
    coins().AddLHJPlayCount();
    coins().AddLHJPlayCountInLife();
    coins().AddLHJPlayCountInLife();
    EXPECT_EQ(env.settings().GetInt("lhj_life_play_count"), 1);
    EXPECT_EQ(coins().GetLHJPlayCountInLife(), 2);
}

TEST_F(SlotTest, TheFruitDrawTakesUnlockedFruitsUpToTwentyThree) {
    struct Case {
        const char* what;
        int level;
        int weightedRow;  // 0: every row weighted
        std::set<int> drawn;
    };
    const Case cases[] = {
        {"only row 24 weighted", 9, 24, {23}},
        {"below every lock level", 1, 0, {1}},
        {"level 3 unlocks rows 1 to 8 (locks 2, 3, 4, ...)", 3, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        coins().fruitWeightList.clear();
        for (int f = 1; f <= 24; ++f)
            coins().fruitWeightList.push_back(
                {.id = f, .amount = 1, .lockLevel = c.weightedRow ? 1 : (f + 3) / 4 + 1,
                 .weight = c.weightedRow == 0 || c.weightedRow == f ? 10 : 0});
        coins().userLevel = c.level;
        std::set<int> drawn;
        for (int i = 0; i < 400; ++i) drawn.insert(coins().GetRandomFruitID());
        EXPECT_EQ(drawn, c.drawn) << c.what;
    }
}

TEST_F(SlotTest, CollectedFruitsStayCollected) {
    coins().LockFruit(6);
    coins().LockFruit(24);
    coins().LockFruit(6);
    EXPECT_TRUE(coins().IsLockFruit(6));
    EXPECT_FALSE(coins().IsLockFruit(5));
    EXPECT_EQ(coins().GetCollectFruitAmount(), 2);
}

TEST_F(SlotTest, TheRewardQueueTakesOnlyRewardIds) {
    for (int id : {0, 19, -1, 3, 5, 3}) coins().AddWindfallReward(id);
    EXPECT_EQ(coins().rewardCacheList, (std::vector<int>{3, 5, 3}));
    EXPECT_EQ(env.settings().GetString("reward_cache_list"), "3;5;3;");
    coins().RemoveWindfallReward(19);
    coins().RemoveWindfallReward(7);
    coins().RemoveWindfallReward(3);
    EXPECT_EQ(coins().rewardCacheList, (std::vector<int>{5, 3}));
    EXPECT_EQ(env.settings().GetString("reward_cache_list"), "5;3;");
}

TEST_F(SlotTest, BoardCallsGoToTheLoadedBoardManagerOnly) {
    SetPrizeWeights();
    auto run = [&] {
        for (int prize = 0; prize <= 12; ++prize) coins().GetLHJReward(prize);
        coins().AddWindfallReward(3);
        coins().LevelUp();
    };
    run();  // no board: the calls are skipped, the economy still changes
    EXPECT_EQ(coins().userLevel, 2);
    engine::GameObject* board = engine::GameObject::Create("CoinManager");
    CoinManager* manager = board->AddComponent<CoinManager>();
    env.runtime().Tick(1.0f / 60);
    EXPECT_EQ(CoinManager::sInstance, manager);
    run();
    EXPECT_EQ(coins().userLevel, 3);
    engine::Destroy(board);
    env.runtime().Tick(1.0f / 60);
    EXPECT_EQ(CoinManager::sInstance, nullptr);
}

}  // namespace
