// The economy core: the weighted draw, court counters and piece rewards, the
// court refill, balance and level, and what survives a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "economy/CoinCtrl.h"
#include "platform/DateTime.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/StoredValues.h"
#include "tests/economy/HandTables.h"
#include "tests/support/GameTestEnvironment.h"

namespace {

using testsupport::GameTestEnvironment;

// Turns a random sequence into counts that can be compared exactly. A value that did not occur has
// no entry, so equality with an expected map also rules out stray kinds.
std::map<int, int> Histogram(const std::vector<int>& values) {
    std::map<int, int> counts;
    for (int v : values) ++counts[v];
    return counts;
}

// With no usable weight, or with no entries at all, the draw still answers 0. Index 0 is therefore
// no proof that the list has an element.
TEST(WeightedDrawTest, DrawsOnlyWeightedEntriesAndTheFirstWhenNoneHasWeight) {
    GameTestEnvironment env;
    struct Case {
        std::vector<int> weights;
        std::set<int> drawn;
    };
    const Case cases[] = {
        {{0, 0, 5}, {2}},
        {{0, 0, 0}, {0}},
        {{}, {0}},
        {{7}, {0}},
        {{1, 0, 1}, {0, 2}},
    };
    for (const Case& c : cases) {
        std::set<int> drawn;
        // With weights 1 and 1, missing either index in 500 draws is practically impossible, so
        // the exact set comparison does not flicker.
        for (int i = 0; i < 500; ++i) drawn.insert(CoinCtrl::GetRandomIndex(c.weights));
        EXPECT_EQ(drawn, c.drawn) << ::testing::PrintToString(c.weights);
    }
    // Proportional to the weights: 3 : 1.
    int first = 0;
    for (int i = 0; i < 8000; ++i) first += CoinCtrl::GetRandomIndex({3, 1}) == 0;
    // The standard deviation over 8000 draws is about 0.005, so a tolerance of 0.03 is some six
    // deviations wide.
    EXPECT_NEAR(first / 8000.0, 0.75, 0.03);
    EXPECT_EQ(CoinCtrl::GetTotalWeight({3, 0, 4}), 7);
}

class CourtTest : public ::testing::Test {
protected:
    // Init creates the CoinCtrl instance that coins() dereferences. The pools are small, with pool
    // 1 allowing a single reward, so tests reach the limits after a piece or two.
    void SetUp() override {
        CoinCtrl::Init();
        SetPools({Pool(1, 1), Pool(2, 5), Pool(3, 7), Pool(4, 4)});
    }
    CoinCtrl& coins() { return *CoinCtrl::sInstance; }
    GameTestEnvironment env;
};

TEST_F(CourtTest, APieceGetsARewardOnlyWhileThePoolHasRoomBesideTheCourt) {
    // Coin 6 can carry reward 1 and nothing else, so once that pool is used up there is no other
    // reward to fall back on.
    SetCoinTypes({{.coinID = 6, .type = 1, .rewardList = {1}}});
    coins().createCoinWeightList = {{.coinID = 6, .weight = 1}};

    const int first = coins().CreateClickCoin();
    coins().AddCoinOnTheCourt(first);
    // Creating a reward id does not count it on the court; that takes the separate Add call.
    // Skipping it would let the next piece claim the same last reward.
    const int reward = coins().CreateRewardID(first);
    coins().AddRewardIDOnTheCourt(reward);
    EXPECT_EQ(reward, 1);
    EXPECT_EQ(coins().GetRewardAmountInCourt(1), 1);

    // The only reward of the kind is on the court: the next piece carries none.
    env.ClearLogs();
    const int second = coins().CreateClickCoin();  // all weights 0: the first row is still drawn
    EXPECT_EQ(second, 6);
    coins().AddCoinOnTheCourt(second);
    const int none = coins().CreateRewardID(second);
    // The missing reward is passed on as -1. The whole sequence logs one "error" and leaves the
    // reward counters as they were.
    coins().AddRewardIDOnTheCourt(none);
    EXPECT_EQ(none, -1);
    EXPECT_EQ(env.logs().Texts(engine::LogLevel::Error), std::vector<std::string>{"error"});
    // Rewards 1 to 18 map to indices 0 to 17, so the first piece's reward shows as a 1 at index 0.
    std::vector<int> onCourt(18, 0);
    onCourt[0] = 1;
    EXPECT_EQ(coins().useRewardAmount, onCourt);
    // Both pieces count as coins of kind 6, with or without a reward. The settings key uses the
    // same zero-based index, 5.
    EXPECT_EQ(coins().useCoinAmount[5], 2);
    EXPECT_EQ(env.settings().GetInt("coin_type_usestr_5"), 2);
    EXPECT_EQ(env.settings().GetInt("coin_reward_usestr_0"), 1);

    // The first piece is collected: its reward is free for the next one.
    coins().CollectCoinOnTheCourt(first);
    coins().CollectRewardIDOnTheCourt(reward);
    // Room is the pool's amount less what lies on the court: 1 - 1 = 0 before the collection, 1 -
    // 0 = 1 after it.
    EXPECT_EQ(coins().CreateRewardID(6), 1);
}

TEST_F(CourtTest, CountersStayInRangeAndIgnoreOtherIds) {
    // Collecting from a counter that is already 0 must leave it at 0, not take it to -1.
    coins().CollectCoinOnTheCourt(3);
    coins().CollectRewardIDOnTheCourt(4);
    // Coins 1 to 9 have counters. These ids fall just below, just above and far outside that range
    // and are ignored without a log entry.
    for (int id : {0, 10, 34, -1}) {
        coins().AddCoinOnTheCourt(id);
        coins().CollectCoinOnTheCourt(id);
    }
    coins().CollectRewardIDOnTheCourt(19);
    EXPECT_FALSE(env.logs().Contains(engine::LogLevel::Error, "error"));
    // Rewards treat the two directions differently: collecting an unknown id is silent, while
    // adding one logs "error". Neither changes a counter.
    coins().AddRewardIDOnTheCourt(19);
    coins().AddRewardIDOnTheCourt(0);
    EXPECT_EQ(env.logs().Texts(engine::LogLevel::Error), (std::vector<std::string>{"error", "error"}));
    EXPECT_EQ(coins().useCoinAmount, std::vector<int>(9, 0));
    EXPECT_EQ(coins().useRewardAmount, std::vector<int>(18, 0));
    EXPECT_EQ(coins().GetRewardAmountInCourt(19), 0);

    // Coin 9 and reward 18 use the last slots, so a clear that stopped one short would be caught.
    coins().AddCoinOnTheCourt(9);
    PutOnCourt(18, 2);
    coins().ClearAllInTheCourt();
    EXPECT_EQ(coins().useCoinAmount, std::vector<int>(9, 0));
    EXPECT_EQ(coins().GetRewardAmountInCourt(18), 0);
    // The default of -1 tells a stored 0 from a missing key, so the clear must have written its
    // zeros.
    EXPECT_EQ(env.settings().GetInt("coin_reward_usestr_17", -1), 0);
    EXPECT_EQ(env.settings().GetInt("coin_type_usestr_8", -1), 0);
}

// The refill table: a filler kind first, then two reward-only cash kinds and
// a kind that does both.
class RefillTest : public CourtTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the instance and the pools that the
        // tables below build on.
        CourtTest::SetUp();
        // Type 2 is filler, type 1 is laid for its rewards and type 0 takes part in both phases.
        // Each of the last three kinds draws on a pool of its own.
        SetCoinTypes({{.coinID = 9, .type = 2},
                      {.coinID = 6, .type = 1, .rewardList = {2}},
                      {.coinID = 7, .type = 1, .rewardList = {3}},
                      {.coinID = 1, .type = 0, .rewardList = {4}}});
        coins().resetAllWeightList = {{.coinID = 9, .weight = 10}, {.coinID = 6, .weight = 50}, {.coinID = 7, .weight = 50}};
    }
};

TEST_F(RefillTest, FewRewardsLeftAreAllLaidThenFillerFillsUp) {
    // Pools allow 5 of kind 6 and 7 of kind 7: 12 reward pieces in all.
    const std::vector<int> ids = coins().ResetAllCoin(50);
    ASSERT_EQ(ids.size(), 50u);
    // Position matters here: the reward pieces fill the front of the list in random order, and
    // filler starts at index 12. That leaves 50 - 12 = 38 pieces of kind 9.
    EXPECT_EQ(Histogram({ids.begin(), ids.begin() + 12}), (std::map<int, int>{{6, 5}, {7, 7}}));
    EXPECT_EQ(Histogram({ids.begin() + 12, ids.end()}), (std::map<int, int>{{9, 38}}));
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Info, "数量不足， 积分填充"));
}

TEST_F(RefillTest, ManyRewardsLeftNeedNoFiller) {
    // Pools 2 and 3 now hold 20 rewards against 5 requested pieces, so the reward phase alone
    // fills the list.
    SetPools({Pool(1, 1), Pool(2, 10), Pool(3, 10), Pool(4, 4)});
    const std::vector<int> ids = coins().ResetAllCoin(5);
    ASSERT_EQ(ids.size(), 5u);
    // The mix of kinds 6 and 7 is random, so membership is checked and not a count.
    for (int id : ids) EXPECT_TRUE(id == 6 || id == 7) << id;
    EXPECT_FALSE(env.logs().Contains(engine::LogLevel::Info, "数量不足"));
    EXPECT_TRUE(coins().ResetAllCoin(0).empty());
}

TEST_F(RefillTest, AKindOfBothClassesFillsOnceMoreBeforeTheFirstFiller) {
    coins().resetAllWeightList.push_back({.coinID = 1, .weight = 50});
    // Reward phase: 5 + 7 + 4 = 16; the filler phase counts kind 1's 4 again.
    const std::vector<int> ids = coins().ResetAllCoin(40);
    ASSERT_EQ(ids.size(), 40u);
    EXPECT_EQ(Histogram({ids.begin(), ids.begin() + 16}), (std::map<int, int>{{1, 4}, {6, 5}, {7, 7}}));
    // After 16 reward pieces 24 places are left. Kind 1 supplies 4 of them again and kind 9 the
    // other 20.
    EXPECT_EQ(Histogram({ids.begin() + 16, ids.end()}), (std::map<int, int>{{1, 4}, {9, 20}}));
}

TEST_F(CourtTest, BalanceIsFlooredAtZero) {
    struct Case {
        int start, add;  // add 0: UseCoin()
        int after;
    };
    // The cases cover spending at 0 and at 1, an overdraft of 3 - 5 that stops at 0, a plain gain,
    // and a withdrawal that lands exactly on 0.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{3, -5, 0}, Case{10, 5, 15}, Case{10, -10, 0}}) {
        coins().curCoinAmount = c.start;
        if (c.add == 0)
            coins().UseCoin();
        else
            coins().AddCoin(c.add);
        EXPECT_EQ(coins().curCoinAmount, c.after);
        // The stored balance must match the one in memory after every change, so a negative value
        // may not reach the settings either.
        EXPECT_EQ(env.settings().GetInt("cur_coin_amount"), c.after);
    }
}

TEST_F(CourtTest, LevelUpSendsTheFirstDayEventsAndEmptiesTheCourt) {
    struct Case {
        int loginDays, levelBefore;
        std::vector<std::string> attribution;
    };
    // On day one the event names the highest mark reached, 3 or 5, and not the level itself: going
    // from 3 to 4 repeats level_3, and 7 to 8 sends level_5. Level 2 sends none, nor does any case
    // on day two.
    const Case cases[] = {
        {1, 1, {}}, {1, 2, {"level_3"}}, {1, 3, {"level_3"}}, {1, 4, {"level_5"}}, {1, 7, {"level_5"}},
        {2, 2, {}}, {2, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.loginDays << ", level " << c.levelBefore);
        env.ClearLogs();
        PropCtrl::s_LoginDays = c.loginDays;
        coins().userLevel = c.levelBefore;
        // Non-zero play, coin and reward counts are set up in each round, so the zeros checked
        // below come from LevelUp and not from an untouched start.
        coins().lhjLifePlayCount = 12;
        coins().AddCoinOnTheCourt(2);
        PutOnCourt(3, 2);
        coins().LevelUp();
        const std::string level = std::to_string(c.levelBefore + 1);
        EXPECT_EQ(env.AttributionEvents(), c.attribution);
        // This statistic carries the new level and is expected in every case, including those
        // where attribution sends nothing.
        EXPECT_EQ(env.Statistics103(), (std::vector<GameTestEnvironment::Event103>{{"push_lv", "", "", level}}));
        EXPECT_EQ(env.settings().GetInt("coin_user_level"), c.levelBefore + 1);
        EXPECT_EQ(env.settings().GetInt("lhj_life_play_count", -1), 0);
        EXPECT_EQ(coins().lhjLifePlayCount, 0);
        EXPECT_EQ(coins().useCoinAmount, std::vector<int>(9, 0));
        EXPECT_EQ(coins().useRewardAmount, std::vector<int>(18, 0));
    }
}

TEST(CoinCtrlStartTest, AFreshInstallStartsWithItsDefaults) {
    GameTestEnvironment env;
    // StartEconomy returns an error text, and an empty one means success. A failure ends the test
    // before the instance is dereferenced.
    ASSERT_EQ(env.StartEconomy(), "");
    const CoinCtrl& coins = *CoinCtrl::sInstance;
    EXPECT_EQ(coins.curCoinAmount, 100);
    EXPECT_EQ(coins.userLevel, 1);
    EXPECT_EQ(coins.watchAdAddCoinRemainCount, 30);
    EXPECT_EQ(coins.useRewardAmount, std::vector<int>(18, 0));
    EXPECT_EQ(coins.useCoinAmount, std::vector<int>(9, 0));
    EXPECT_EQ(coins.lhjCanPlayCount + coins.lhjLifePlayCount + coins.lhjPopCashAmount + coins.lhjPopCoinAmount, 0);
    EXPECT_TRUE(coins.rewardCacheList.empty());
    EXPECT_EQ(coins.GetLhjRatioK(), 1);
    EXPECT_FALSE(coins.IsClearingCourt());
    EXPECT_FALSE(coins.IsLHJInWork());
    EXPECT_EQ(coins.GetCollectFruitAmount(), 0);
    // Neither item has stock or a cooldown at first, yet both may be used, because each starts
    // with a free use.
    for (int item : {1, 2}) {
        EXPECT_TRUE(coins.IsItemCanFreeUse(item));
        EXPECT_FALSE(coins.IsInItemCD(item));
        EXPECT_EQ(coins.GetItemCanUseAmount(item), 0);
    }
}

// Every value of the economy and the player properties, read back.
struct Snapshot {
    // Take fills these members by position. Many neighbours share a type, so a new or moved member
    // needs the same change there, or values land in the wrong field without a compile error.
    std::vector<int> court, coinsOnCourt, cache, todayCounts, lifeCounts, activePools;
    int balance, level, lifePlays, chances, popCash, popCoin, adCoins, k, playsInLife, fruits, wallStock,
        shakeStock, loginDays, ratingCount;
    bool clearing, wallFree, wallCooldown;
    bool operator==(const Snapshot&) const = default;
};

// The vectors are copied out, so a snapshot stays usable after the restart has destroyed the
// instance it came from.
Snapshot Take() {
    const CoinCtrl& c = *CoinCtrl::sInstance;
    return {c.useRewardAmount, c.useCoinAmount, c.rewardCacheList, PropCtrl::s_TodayRewardPoolCount,
            PropCtrl::s_LifeRewardPoolCount, PropCtrl::s_ActiveRewardPool, c.curCoinAmount, c.userLevel,
            c.lhjLifePlayCount, c.lhjCanPlayCount, c.lhjPopCashAmount, c.lhjPopCoinAmount,
            c.watchAdAddCoinRemainCount, c.GetLhjRatioK(), c.GetLHJPlayCountInLife(), c.GetCollectFruitAmount(),
            c.GetItemCanUseAmount(1), c.GetItemCanUseAmount(2), PropCtrl::s_LoginDays, PropCtrl::s_RatingShowCount,
            c.IsClearingCourt(), c.IsItemCanFreeUse(1), c.IsInItemCD(1)};
}

TEST(CoinCtrlStartTest, ARestartKeepsEveryCounterAndTheFramesWritesAreInTheFile) {
    // A store backed by a file is needed here: a second reader has to open it, and the values must
    // outlast the restart.
    GameTestEnvironment env({.store = GameTestEnvironment::Store::File});
    ASSERT_EQ(env.StartEconomy(), "");
    CoinCtrl& c = *CoinCtrl::sInstance;
    c.LevelUp();  // empties the court: before the court counts
    for (int id : {1, 1, 6, 9}) c.AddCoinOnTheCourt(id);
    for (int id : {1, 6, 6, 12}) c.AddRewardIDOnTheCourt(id);
    // A fresh install starts with 100 coins, so this leaves the 63 expected below.
    c.AddCoin(-37);
    c.AddLHJPlayChance(4);
    c.AddLHJPlayCount();
    c.AddLHJPlayCountInLife();
    c.AddLHJPopCashAmount(10);
    c.AddLHJPopCoinAmount(25);
    // These two calls take the ratio from its starting 1 to the 9 checked at the end, so the
    // restart has a non-default value to keep.
    c.ReduceLhjRatioK();
    c.RestLhjRatioK(7);
    c.LockFruit(3);
    c.AddItemCanUseAmount(2, 5);
    c.UseItem(1);
    c.UseWatchAdAddCoinChance();
    // The order of the two rewards counts: they are stored as "4;2;" and must come back in that
    // sequence.
    c.AddWindfallReward(4);
    c.AddWindfallReward(2);
    c.StartClearCourt();
    PropCtrl::GetRewardID(6);
    PropCtrl::GetRewardID(1);
    PropCtrl::OnShowRatingPanel();
    const Snapshot before = Take();

    // Another reader of the file sees every write once the frame has ended, without a flush.
    env.runtime().Tick(1.0f / 60);
    // Opened while the game still holds the file, so the values read were committed at the end of
    // the frame and not by closing the store.
    auto reader = platform::SqliteSettingsStore::Open(env.settingsFile());
    // Reward 6 was added twice and sits at index 5.
    EXPECT_EQ(reader->GetInt("coin_reward_usestr_5"), 2);
    EXPECT_EQ(reader->GetInt("cur_coin_amount"), 63);
    EXPECT_EQ(reader->GetString("reward_cache_list"), "4;2;");
    // The reader is closed before the restart so that it does not hold the file while the store is
    // reopened.
    reader.reset();

    // The reference c dangles from here on; later checks go through the snapshot or a new Take.
    env.Restart();
    EXPECT_EQ(CoinCtrl::sInstance, nullptr);
    ASSERT_EQ(env.StartEconomy(), "");
    EXPECT_EQ(Take(), before);
    // Fixed numbers back up the comparison: two snapshots full of defaults would also be equal,
    // but would not hold 63, 9 and 2.
    EXPECT_EQ(before.balance, 63);
    EXPECT_EQ(before.k, 9);
    EXPECT_EQ(before.level, 2);
}

}  // namespace
