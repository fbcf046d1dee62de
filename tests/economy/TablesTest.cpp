// Loading the board tables and the record operations over them.
#include <gtest/gtest.h>

#include <set>

#include "economy/CShopItemData.h"
#include "economy/CShopItemState.h"
#include "economy/CoinCtrl.h"
#include "economy/DataMgr.h"
#include "tests/economy/HandTables.h"
#include "tests/support/GameTestEnvironment.h"

namespace {

using testsupport::GameTestEnvironment;

TEST(TablesTest, FieldsReadAsTextSoStringsAndNumbersLoadAlike) {
    GameTestEnvironment env({.content = GameTestEnvironment::Content::Copy});
    env.WriteTable("DaruDeze_Fruit", R"([{"id": "1", "amount": 12, "locklevel": "12", "weight": " 7"},
                                         {"id": 2, "amount": "12", "locklevel": 12, "weight": 0}])");
    env.WriteTable("DaruDeze_ShopItem",
                   R"([{"id": 1, "coinAmount": "12", "lhjAmount": 0, "wallAmount": 0, "shakeAmount": 0,
                        "price": "0.99", "oriPrice": 1.5, "sale": "34", "note": "keys not named are ignored"}])");
    // " 7" is not a number: the load stops there.
    EXPECT_EQ(env.StartEconomy(), R"(DaruDeze_Fruit row 1, key "weight": " 7" is not a 32-bit integer)");

    env.WriteTable("DaruDeze_Fruit", R"([{"id": "1", "amount": 12, "locklevel": "12", "weight": "7"}])");
    ASSERT_EQ(env.StartEconomy(), "");
    const CFruitWeight& fruit = CoinCtrl::sInstance->fruitWeightList.at(0);
    EXPECT_EQ(fruit.amount, 12);
    EXPECT_EQ(fruit.lockLevel, 12);
    EXPECT_EQ(fruit.weight, 7);
    const CShopItemData& offer = CShopItemData::shopItemDataList.at(0);
    EXPECT_EQ(offer.coinAmount, 12);
    EXPECT_FLOAT_EQ(offer.price, 0.99f);
    EXPECT_FLOAT_EQ(offer.oriPrice, 1.5f);
    EXPECT_EQ(offer.sale, 34);
}

struct BadTable {
    const char* table;
    const char* json;  // null: the table is removed
    const char* message;
    bool wholeMessage = true;  // false: the message starts so (the JSON reader words the rest)
};

class BadTableTest : public ::testing::TestWithParam<BadTable> {};

// One clear message naming the table, the row and the key; nothing loaded,
// and the player properties are not started on half the data.
TEST_P(BadTableTest, StopsTheStartWithOneMessageAndLoadsNothing) {
    const BadTable& bad = GetParam();
    GameTestEnvironment env({.content = GameTestEnvironment::Content::Copy});
    if (bad.json)
        env.WriteTable(bad.table, bad.json);
    else
        env.RemoveTable(bad.table);
    const std::string message = env.StartEconomy();
    if (bad.wholeMessage)
        EXPECT_EQ(message, bad.message);
    else
        EXPECT_EQ(message.substr(0, std::string(bad.message).size()), bad.message) << message;
    const CoinCtrl& coins = *CoinCtrl::sInstance;
    EXPECT_TRUE(coins.coinDict.empty());
    EXPECT_TRUE(coins.createCoinWeightList.empty());
    EXPECT_TRUE(coins.shakeWeightList.empty());
    EXPECT_TRUE(coins.lhjWeightList.empty());
    EXPECT_TRUE(CShopItemData::shopItemDataList.empty());
    EXPECT_TRUE(CShopItemState::shopItemStateList.empty());
    EXPECT_TRUE(DataMgr::s_RewardPoolList.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BadTableTest,
    ::testing::Values(
        BadTable{"DaruDeze_ShakeData", nullptr,
                 "DaruDeze_ShakeData: the resource JsonFile/DaruDeze_ShakeData is missing"},
        BadTable{"DaruDeze_Fruit", "[{\"id\": 1,}]", "DaruDeze_Fruit: not JSON: line 1, column 11: ", false},
        BadTable{"DaruDeze_DropCoinData", R"({"coinID": 1, "weight": 5})",
                 "DaruDeze_DropCoinData: the top level is not an array of rows"},
        BadTable{"DaruDeze_ResetData", R"([{"coinID": 1, "weight": 5}, 7])", "DaruDeze_ResetData row 2: not an object"},
        BadTable{"DaruDeze_Windfall",
                 R"([{"id": 1, "pool_id": 1, "day_limit": 1, "life_limit": 1, "reward_type": 1, "value": 0.01, "active_day": 1},
                     {"id": 2, "pool_id": 1, "day_limit": 1, "life_limit": 1, "reward_type": 1, "value": 0.01}])",
                 R"(DaruDeze_Windfall row 2, key "active_day": missing)"},
        BadTable{"DaruDeze_CoinType", R"([{"id": 1, "type": 0, "value": "five", "reward_list": []}])",
                 R"(DaruDeze_CoinType row 1, key "value": "five" is not a number)"},
        BadTable{"DaruDeze_CoinType", R"([{"id": 1, "type": 0, "value": 5, "reward_list": 6}])",
                 R"(DaruDeze_CoinType row 1, key "reward_list": "6" is not a list)"},
        BadTable{"DaruDeze_CoinType",
                 R"([{"id": 1, "type": 0, "value": 5, "reward_list": []}, {"id": 2, "type": 0, "value": 5, "reward_list": []},
                     {"id": "1", "type": 2, "value": 1, "reward_list": []}])",
                 R"(DaruDeze_CoinType row 3, key "id": coin type 1 is repeated (first in row 1))"},
        BadTable{"DaruDeze_CreateCoinData", R"([{"coinID": 1, "weight": 3000000000}])",
                 R"(DaruDeze_CreateCoinData row 1, key "weight": "3000000000" is not a 32-bit integer)"},
        BadTable{"DaruDeze_CreateCoinData", R"([{"coinID": 1.5, "weight": 3}])",
                 R"(DaruDeze_CreateCoinData row 1, key "coinID": "1.5" is not a 32-bit integer)"},
        BadTable{"DaruDeze_ShopState", R"([{"id": 1, "yesState": 1, "noState": 1, "buyItemList": [4, "x"]}])",
                 R"(DaruDeze_ShopState row 1, key "buyItemList": element 2, "x", is not a 32-bit integer)"},
        BadTable{"DaruDeze_ShopState", "[]", "DaruDeze_ShopState: 0 rows, the game needs at least 1"},
        BadTable{"DaruDeze_CoinType", "[]", "DaruDeze_CoinType: 0 rows, the game needs at least 1"},
        BadTable{"DaruDeze_CoinType", R"([{"id": 35, "type": 2, "value": 1, "reward_list": []}])",
                 R"(DaruDeze_CoinType row 1, key "id": coin kind 35 has no piece (kinds are 1 to 34))"},
        BadTable{"DaruDeze_CreateCoinData", R"([{"coinID": 1, "weight": 3}, {"coinID": 40, "weight": 3}])",
                 R"(DaruDeze_CreateCoinData row 2, key "coinID": coin kind 40 has no piece (kinds are 1 to 34))"},
        BadTable{"DaruDeze_ShakeData", R"([{"coinID": 0, "weight": 3}])",
                 R"(DaruDeze_ShakeData row 1, key "coinID": coin kind 0 has no piece (kinds are 1 to 34))"},
        BadTable{"DaruDeze_Windfall",
                 R"([{"id": 1, "pool_id": 1, "day_limit": 1, "life_limit": 1, "reward_type": 2, "value": 1e30, "active_day": 1}])",
                 R"(DaruDeze_Windfall row 1, key "value": 1e+30 is not a coin count from 0 to 2147483647)"},
        BadTable{"DaruDeze_Windfall",
                 R"([{"id": 1, "pool_id": 1, "day_limit": 1, "life_limit": 1, "reward_type": 1, "value": -0.5, "active_day": 1}])",
                 R"(DaruDeze_Windfall row 1, key "value": -0.5 is not an amount of 0 or more)"},
        BadTable{"DaruDeze_Windfall",
                 R"([{"id": 1, "pool_id": 1, "day_limit": 1, "life_limit": 1, "reward_type": 1, "value": 0.01, "active_day": 1},
                     {"id": 2, "pool_id": 1, "day_limit": 1, "life_limit": 1, "reward_type": 1, "value": 0.01, "active_day": 1}])",
                 "DaruDeze_Windfall: 2 rows, the game needs at least 5"},
        BadTable{"DaruDeze_LHjRewardOther",
                 R"([{"id": 1, "weight": 1}, {"id": 2, "weight": 1}, {"id": 3, "weight": 1}, {"id": 4, "weight": 1},
                     {"id": 5, "weight": 1}, {"id": 6, "weight": 1}, {"id": 7, "weight": 1}, {"id": 8, "weight": 1},
                     {"id": 9, "weight": 1}])",
                 "DaruDeze_LHjRewardOther: 9 rows, the game needs at least 10"}));

TEST(TablesTest, AFailedReloadLeavesEveryTableAsItWas) {
    GameTestEnvironment env({.content = GameTestEnvironment::Content::Copy});
    ASSERT_EQ(env.StartEconomy(), "");
    const size_t kinds = CoinCtrl::sInstance->coinDict.size();
    const size_t offers = CShopItemData::shopItemDataList.size();
    const int firstDayLimit = DataMgr::s_RewardPoolList.at(0).m_DayLimit;
    env.WriteTable("DaruDeze_CoinType", R"([{"id": 1, "type": 0, "value": 5, "reward_list": [1]}])");
    env.WriteTable("DaruDeze_Windfall", R"([{"id": 1}])");  // the last table fails after all others read
    EXPECT_EQ(DataMgr::Init(), R"(DaruDeze_Windfall row 1, key "pool_id": missing)");  // checked before the row count
    EXPECT_EQ(CoinCtrl::sInstance->coinDict.size(), kinds);
    EXPECT_EQ(CShopItemData::shopItemDataList.size(), offers);
    EXPECT_EQ(DataMgr::s_RewardPoolList.at(0).m_DayLimit, firstDayLimit);
}

TEST(TablesTest, TheTablesNeedTheEconomyControllerFirst) {
    GameTestEnvironment env;
    EXPECT_EQ(DataMgr::Init(), "the board tables need the economy controller: CoinCtrl::Init must run first");
    EXPECT_TRUE(DataMgr::s_RewardPoolList.empty());
}

// ------------------------------------------------------------------ records

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override { CoinCtrl::Init(); }
    GameTestEnvironment env;
};

struct PoolCase {
    const char* what;
    bool active;
    int dayLimit, lifeLimit, today, life, onCourt;
    int todayUse, canUse;
    bool isCanUse;
};

TEST_F(RecordTest, PoolAvailabilityCombinesLimitsCountsAndTheCourt) {
    const PoolCase cases[] = {
        {"not active yet, limits unspent", false, 5, 10, 0, 0, 0, 0, 0, true},
        {"3 on the court, 5 left today", true, 5, 100, 0, 0, 3, 5, 2, true},
        {"the lifetime limit binds", true, 10, 4, 0, 1, 0, 3, 3, true},
        {"spent for today", true, 5, 100, 5, 5, 0, 0, 0, false},
        {"limits lowered below the counts", true, 2, 100, 5, 5, 1, -3, -4, false},
        {"spent for life", true, 5, 8, 0, 8, 0, 0, 0, false},
    };
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.what);
        CoinCtrl::sInstance->ClearAllInTheCourt();
        SetPools({Pool(1, c.dayLimit, {.lifeLimit = c.lifeLimit, .active = c.active})});
        PropCtrl::s_TodayRewardPoolCount[0] = c.today;
        PropCtrl::s_LifeRewardPoolCount[0] = c.life;
        PutOnCourt(1, c.onCourt);
        const CRewardPool& pool = DataMgr::s_RewardPoolList[0];
        EXPECT_EQ(pool.GetTodayUseAmount(), c.todayUse);
        EXPECT_EQ(pool.GetCanUseAmount(CoinCtrl::sInstance->GetRewardAmountInCourt(1)), c.canUse);
        EXPECT_EQ(pool.IsCanUse(), c.isCanUse);
    }
}

TEST_F(RecordTest, CoinTypeTakesItsFirstPoolWithRoomAndNoneWhenAllAreSpent) {
    SetPools({Pool(1, 2), Pool(2, 1), Pool(3, 4, {.active = false})});
    SetCoinTypes({{.coinID = 6, .type = 1, .rewardList = {1, 2, 3}}, {.coinID = 9, .type = 2}});
    CoinCtrl::sInstance->createCoinWeightList = {{.coinID = 6, .weight = 5}, {.coinID = 9, .weight = 5}};
    const CoinCtrl& coins = *CoinCtrl::sInstance;
    const std::vector<int>& onCourt = coins.useRewardAmount;
    const CoinType& kind = CoinCtrl::sInstance->coinDict[6];
    const CRewardWeight& row = CoinCtrl::sInstance->createCoinWeightList[0];

    EXPECT_EQ(kind.GetRewardID(onCourt), 1);
    EXPECT_EQ(kind.GetRewardAmount(onCourt), 3);  // 2 + 1 + 0 (pool 3 not active)
    PutOnCourt(1, 2);
    EXPECT_EQ(kind.GetRewardID(onCourt), 2);
    EXPECT_EQ(row.GetWeight(coins), 5);
    PutOnCourt(2, 1);
    EXPECT_EQ(kind.GetRewardID(onCourt), -1);
    EXPECT_FALSE(kind.IsCanUse(onCourt));
    EXPECT_EQ(row.GetWeight(coins), 0);
    PutOnCourt(1, 1);  // more on the court than the pool allows counts against the sum
    EXPECT_EQ(kind.GetRewardAmount(onCourt), -1);

    // A kind without rewards is never drawn by weight; an unknown kind reads as class 2.
    EXPECT_EQ(CoinCtrl::sInstance->createCoinWeightList[1].GetWeight(coins), 0);
    const CRewardWeight unknown{.coinID = 77, .weight = 5};
    EXPECT_EQ(unknown.GetWeight(coins), 0);
    EXPECT_EQ(unknown.GetCoinType(coins), 2);
    EXPECT_EQ(unknown.GetRewardAmount(coins), 0);
}

TEST_F(RecordTest, HasRewardIdLooksAtTheFirstMatchingEntry) {
    SetPools({Pool(1, 1), Pool(2, 1)});
    SetCoinTypes({{.coinID = 1, .rewardList = {1, 2}}});
    PutOnCourt(1, 1);
    const CoinType& kind = CoinCtrl::sInstance->coinDict[1];
    env.ClearLogs();
    EXPECT_TRUE(kind.IsHasRewardID(2, CoinCtrl::sInstance->useRewardAmount));
    EXPECT_FALSE(kind.IsHasRewardID(3, CoinCtrl::sInstance->useRewardAmount));
    EXPECT_FALSE(env.logs().Contains(engine::LogLevel::Info, "错误"));
    EXPECT_FALSE(kind.IsHasRewardID(1, CoinCtrl::sInstance->useRewardAmount));
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Info, "错误"));
}

TEST_F(RecordTest, ShopOfferRewardTypes) {
    struct Case {
        CShopItemData offer;
        int type, typeAmount;
    };
    const Case cases[] = {
        {{.coinAmount = 150}, 3, 1},
        {{}, 0, 0},
        {{.lhjAmount = 10, .wallAmount = 2}, 0, 2},
        {{.coinAmount = 1, .lhjAmount = 1, .shakeAmount = 1}, 1, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.offer.GetRewardType(), c.type);
        EXPECT_EQ(c.offer.GetRewardTypeAmount(), c.typeAmount);
    }
    const CShopItemData offer{.coinAmount = 4, .lhjAmount = 3, .wallAmount = 1, .shakeAmount = 2};
    const int amounts[] = {offer.GetRewardAmount(-1), offer.GetRewardAmount(0), offer.GetRewardAmount(1),
                           offer.GetRewardAmount(2), offer.GetRewardAmount(3), offer.GetRewardAmount(4)};
    EXPECT_EQ(std::vector<int>(std::begin(amounts), std::end(amounts)), (std::vector<int>{0, 1, 2, 3, 4, 0}));
}

TEST_F(RecordTest, ShopStatesOutsideTheTableGiveTheFirstWithAnError) {
    EXPECT_EQ(CShopItemState::GetStateObj(1), nullptr);  // nothing loaded
    CShopItemState::shopItemStateList = {{.ID = 1, .buyItemList = {4, 8}}, {.ID = 2, .buyItemList = {}}};
    EXPECT_EQ(CShopItemState::GetStateObj(2)->ID, 2);
    EXPECT_FALSE(env.logs().Contains(engine::LogLevel::Error, "getstateError"));
    for (int outside : {0, 3}) {
        env.ClearLogs();
        EXPECT_EQ(CShopItemState::GetStateObj(outside)->ID, 1);
        EXPECT_EQ(env.logs().Texts(engine::LogLevel::Error), std::vector<std::string>{"getstateError"});
    }
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(CShopItemState::GetStateObj(1)->GetRandomShopItem());
    EXPECT_EQ(drawn, (std::set<int>{4, 8}));
    EXPECT_EQ(CShopItemState::GetStateObj(2)->GetRandomShopItem(), 0);
}

}  // namespace
