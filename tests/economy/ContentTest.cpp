// The shipped tables: the invariants the code relies on, every slot prize
// reachable on the first day, and limits that bound what a player earns.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>

#include "common/PropCtrl.h"
#include "economy/CShopItemData.h"
#include "economy/CShopItemState.h"
#include "economy/CoinCtrl.h"
#include "economy/DataMgr.h"
#include "tests/support/GameTestEnvironment.h"

namespace {

using testsupport::GameTestEnvironment;

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(env.StartEconomy(), ""); }
    CoinCtrl& coins() { return *CoinCtrl::sInstance; }
    GameTestEnvironment env;
};

TEST_F(ContentTest, ShippedTablesKeepTheInvariantsTheGameReliesOn) {
    std::set<int> ids;
    for (const auto& [id, kind] : coins().coinDict) {
        ids.insert(id);
        if (id > CoinCtrl::MaxCoinAmount) {
            EXPECT_TRUE(kind.rewardList.empty()) << "fruits and the super shake carry none";
        }
        for (int reward : kind.rewardList) EXPECT_TRUE(reward >= 1 && reward <= 18) << id;
    }
    EXPECT_EQ(ids.size(), 34u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 34);

    ASSERT_EQ(DataMgr::s_RewardPoolList.size(), 18u);
    for (int k = 1; k <= 18; ++k) {
        const CRewardPool& pool = DataMgr::s_RewardPoolList[k - 1];
        EXPECT_EQ(pool.m_ID, k);
        EXPECT_TRUE(pool.m_ActiveDay >= 1 && pool.m_ActiveDay <= 3) << k;
        EXPECT_LE(pool.m_DayLimit, pool.m_LifeLimit) << k;
    }
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(DataMgr::s_RewardPoolList[k - 1].IsMoney()) << "the cash warning reads pools 1-5";

    const auto& levels = coins().reward2RatioList;
    for (size_t i = 1; i < levels.size(); ++i) EXPECT_GT(levels[i].maxCount, levels[i - 1].maxCount) << "level " << i + 1;
    EXPECT_GE(coins().lhjWeightList.size(), 11u);

    ASSERT_EQ(coins().fruitWeightList.size(), 24u);
    for (size_t i = 1; i < 24; ++i) EXPECT_GE(coins().fruitWeightList[i].lockLevel, coins().fruitWeightList[i - 1].lockLevel);

    const auto& offers = CShopItemData::shopItemDataList;
    ASSERT_GE(offers.size(), 17u);
    for (size_t i = 0; i < offers.size(); ++i) {
        const CShopItemData& offer = offers[i];
        EXPECT_EQ(offer.ID, static_cast<int>(i + 1));
        if (offer.ID <= 3) {
            EXPECT_EQ(offer.GetRewardTypeAmount(), 1) << offer.ID;
        } else {
            EXPECT_GT(offer.oriPrice, offer.price) << offer.ID;
            EXPECT_EQ(offer.sale, std::lround(100 * (1 - offer.price / offer.oriPrice))) << offer.ID;
        }
    }
    const auto& states = CShopItemState::shopItemStateList;
    const int stateCount = static_cast<int>(states.size());
    for (const CShopItemState& state : states) {
        EXPECT_TRUE(state.yesStateID >= 1 && state.yesStateID <= stateCount) << state.ID;
        EXPECT_TRUE(state.noStateID >= 1 && state.noStateID <= stateCount) << state.ID;
        EXPECT_FALSE(state.buyItemList.empty());
        // Timed offers are bundles: only those end the offer when bought.
        for (int offer : state.buyItemList) EXPECT_TRUE(offer >= 4 && offer <= static_cast<int>(offers.size())) << offer;
    }
}

TEST_F(ContentTest, EverySlotPrizeCanBeDrawnOnTheFirstDay) {
    EXPECT_EQ(PropCtrl::s_LoginDays, 1);
    EXPECT_GE(coins().GetDropCashAmount(), 25);
    EXPECT_GE(coins().GetDropCoinAmount(), 500);
    const std::vector<int> weights = coins().GetLHJOtherWeights();
    for (size_t i = 0; i < weights.size(); ++i) EXPECT_GT(weights[i], 0) << "prize " << i + 1;
}

// Plays `pieces` taps and slot prize pops, keeping up to 60 pieces on the
// court and crediting each reward when its piece leaves. Gives the dollars
// and service coins earned.
std::pair<double, double> Play(CoinCtrl& coins, int pieces) {
    double cash = 0, serviceCoins = 0;
    std::deque<std::pair<int, int>> court;  // coin ID, reward ID
    auto leave = [&] {
        auto [coinID, rewardID] = court.front();
        court.pop_front();
        coins.CollectCoinOnTheCourt(coinID);
        coins.CollectRewardIDOnTheCourt(rewardID);
        if (rewardID > 0) {
            PropCtrl::GetRewardID(rewardID);
            const CRewardPool& pool = DataMgr::s_RewardPoolList[rewardID - 1];
            (pool.IsMoney() ? cash : serviceCoins) += pool.m_Value;
        }
    };
    for (int i = 0; i < pieces; ++i) {
        const int coinID = i % 5 == 4 ? coins.CreateDropCash() : i % 5 == 3 ? coins.CreateDropCoin() : coins.CreateClickCoin();
        coins.AddCoinOnTheCourt(coinID);
        const int rewardID = coins.CreateRewardID(coinID);
        coins.AddRewardIDOnTheCourt(rewardID);
        court.emplace_back(coinID, rewardID);
        if (court.size() > 60) leave();
    }
    while (!court.empty()) leave();
    return {cash, serviceCoins};
}

TEST_F(ContentTest, TheLimitsBoundWhatAPlayerEarnsPerDayAndInALifetime) {
    constexpr double kCashPerDay = 1.25, kServiceCoinsPerDay = 3000, kLifetimeCash = 12;
    double lifetimeCash = 0;
    for (int day = 1; day <= 45; ++day) {
        auto [cash, serviceCoins] = Play(coins(), 1500);
        EXPECT_LE(cash, kCashPerDay + 1e-9) << "day " << day;
        EXPECT_LE(serviceCoins, kServiceCoinsPerDay) << "day " << day;
        if (day == 1) {
            EXPECT_GT(cash, 0.5) << "the first day pays out its cash pools";
            EXPECT_EQ(coins().GetDropCashAmount(), 0);
        }
        for (int k = 1; k <= 18; ++k) {
            const CRewardPool& pool = DataMgr::s_RewardPoolList[k - 1];
            EXPECT_LE(PropCtrl::s_TodayRewardPoolCount[k - 1], pool.m_DayLimit) << "pool " << k << ", day " << day;
            EXPECT_LE(PropCtrl::s_LifeRewardPoolCount[k - 1], pool.m_LifeLimit) << "pool " << k;
        }
        lifetimeCash += cash;
        env.clock().AdvanceSeconds(PropCtrl::kDaySeconds);
        PropCtrl::CheckRefreshDay();
    }
    EXPECT_LE(lifetimeCash, kLifetimeCash);
    EXPECT_GT(lifetimeCash, 9) << "the lifetime cash is reached within weeks";
}

TEST_F(ContentTest, TheCourtRefillLaysRewardPiecesWhileThePoolsLastThenTokens) {
    for (int id : coins().ResetAllCoin(60)) EXPECT_TRUE(id >= 1 && id <= 8) << id;
    Play(coins(), 1500);  // the first day's pools are spent
    for (int id : coins().ResetAllCoin(60)) EXPECT_EQ(id, 9);
}

}  // namespace
