// The wall and shake items: free use before stock, cooldowns and the 4-hour
// free-use refresh on the trusted clock; the daily ad-coin grants.
#include <gtest/gtest.h>

#include "common/PropCtrl.h"
#include "economy/CoinCtrl.h"
#include "platform/DateTime.h"
#include "tests/support/GameTestEnvironment.h"

namespace {

using testsupport::GameTestEnvironment;

class ItemsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(env.StartEconomy(), ""); }
    CoinCtrl& coins() { return *CoinCtrl::sInstance; }
    void At(int hour, int minute, int second) {
        env.clock().SetNowTicks(*platform::TicksFromCivil({.year = 2026, .month = 3, .day = 2, .hour = hour,
                                                           .minute = minute, .second = second}));
    }
    GameTestEnvironment env;  // 2 March 2026, 10:00
};

TEST_F(ItemsTest, TheWallStaysUpNinetySecondsAndItsFreeUseComesBackAfterFourHours) {
    coins().UseItem(1);
    EXPECT_FALSE(coins().IsItemCanFreeUse(1));
    EXPECT_TRUE(coins().IsItemCanFreeUse(2));
    struct Step {
        int minute, second;
        bool walls;
        int secondsLeft;
    };
    for (const Step& s : {Step{0, 0, true, 90}, Step{0, 45, true, 45}, Step{1, 29, true, 1},
                          Step{1, 30, false, 0}, Step{5, 0, false, 0}}) {
        At(10, s.minute, s.second);
        EXPECT_EQ(coins().IsOpenWallItem(), s.walls) << s.minute << ":" << s.second;
        EXPECT_EQ(coins().GetItemCDOverTime(1), s.secondsLeft) << s.minute << ":" << s.second;
    }
    env.clock().SetNowTicks(*platform::TicksFromCivil({.year = 2026, .month = 3, .day = 2, .hour = 10, .minute = 1,
                                                       .second = 29, .subsecondTicks = 9'999'999}));
    EXPECT_EQ(coins().GetItemCDOverTime(1), 0);  // truncated toward zero
    EXPECT_TRUE(coins().IsInItemCD(1));

    At(13, 59, 59);
    coins().CheckRefresh();
    EXPECT_FALSE(coins().IsItemCanFreeUse(1));
    At(14, 0, 0);
    coins().CheckRefresh();
    EXPECT_TRUE(coins().IsItemCanFreeUse(1));
}

TEST_F(ItemsTest, TheFreeUseGoesBeforeStockAndAUseWithNeitherStillStartsTheCooldown) {
    coins().AddItemCanUseAmount(2, 3);
    coins().UseItem(2);
    EXPECT_FALSE(coins().IsItemCanFreeUse(2));
    EXPECT_EQ(coins().GetItemCanUseAmount(2), 3);
    struct Step {
        int second;
        bool inCooldown;
    };
    for (const Step& s : {Step{19, true}, Step{20, false}}) {
        At(10, 0, s.second);
        EXPECT_EQ(coins().IsInItemCD(2), s.inCooldown) << s.second;
    }
    coins().UseItem(2);
    EXPECT_EQ(coins().GetItemCanUseAmount(2), 2);

    coins().UseItem(1);  // the wall's free use
    At(10, 2, 0);
    coins().UseItem(1);  // nothing left to spend
    EXPECT_EQ(coins().GetItemCanUseAmount(1), 0);
    EXPECT_TRUE(coins().IsInItemCD(1));
    EXPECT_EQ(coins().GetItemCDOverTime(1), 90);

    // Only items 1 and 2 have cooldowns.
    coins().UseItem(3);
    EXPECT_FALSE(coins().IsInItemCD(3));
    EXPECT_FALSE(env.settings().HasKey("item_wall_over_time_3"));
}

TEST_F(ItemsTest, CooldownsKeepRunningWhileTheGameIsClosed) {
    coins().UseItem(1);
    env.Restart();
    ASSERT_EQ(env.StartEconomy(), "");
    At(10, 1, 0);
    EXPECT_TRUE(coins().IsOpenWallItem());
    EXPECT_EQ(coins().GetItemCDOverTime(1), 30);
    EXPECT_FALSE(coins().IsItemCanFreeUse(1));
}

TEST_F(ItemsTest, AdCoinGrantsRunOutAndComeBackWithTheNextDay) {
    for (int i = 0; i < 31; ++i) coins().UseWatchAdAddCoinChance();
    EXPECT_EQ(coins().watchAdAddCoinRemainCount, 0);
    EXPECT_EQ(env.settings().GetInt("watchad_addcoin_remain_count", -1), 0);
    env.clock().AdvanceSeconds(21 * 3600);
    PropCtrl::CheckRefreshDay();
    EXPECT_EQ(coins().watchAdAddCoinRemainCount, 0);
    env.clock().AdvanceSeconds(3600);
    PropCtrl::CheckRefreshDay();
    EXPECT_EQ(coins().watchAdAddCoinRemainCount, 30);
    EXPECT_EQ(env.settings().GetInt("watchad_addcoin_remain_count"), 30);
}

}  // namespace
