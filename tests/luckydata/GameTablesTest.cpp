/*
 * Checks the tables that turn a prize id into what the scratch card, the wheel and the slot
 * machine show, and then the prize table shipped in content/ against them. Random results are
 * drawn under a fixed range of seeds and judged as sets or counts, so a failure can be repeated.
 * The later tests load the shipped table through LDDataCtrl::InitData, which has to come before
 * any lookup in it, and then play forty days with a clock they move themselves. They tie displayed
 * value, prize type and daily limits together, so a change to the table or to a face list can
 * break them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/Random.h"
#include "luckydata/CLHJItem.h"
#include "luckydata/CThemeData.h"
#include "luckydata/CZZPItem.h"
#include "luckydata/JsonDataMgr.h"
#include "luckydata/LDDataCtrl.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "platform/Platform.h"
#include "tests/luckydata/LuckyDrawFixture.h"

namespace {

// Runs fn under many seeds.
template <class Fn>
void ForSeeds(int seeds, Fn fn) {
    // Reseeds the shared generator before each call, so every draw depends only on its seed and
    // not on the tests that ran earlier.
    for (int seed = 1; seed <= seeds; ++seed) {
        engine::Random::Seed(static_cast<uint64_t>(seed));
        fn();
    }
}

TEST(CThemeDataTest, FaceValuesComeFromTheMoneyAndCoinLists) {
    struct Case {
        int faceID, value;
    };
    // Ids outside both lists still get a value: 7 and -1 give 1000, the same as face 0, and 16,
    // one past the last coin face, gives 10000, the same as face 10.
    for (Case c : {Case{12, 8000}, Case{3, 100}, Case{0, 1000}, Case{5, 10}, Case{10, 10000}, Case{15, 100000},
                   Case{7, 1000}, Case{16, 10000}, Case{-1, 1000}})
        EXPECT_EQ(CThemeData::GetFaceValue(c.faceID), c.value) << c.faceID;
}

TEST(CThemeDataTest, FacesAndIconsOfEachPrizeRange) {
    struct Case {
        int rewardID;
        std::set<int> faces;
        int iconLo, iconHi;
    };
    const std::set<int> money = {0, 1, 2, 3, 4, 5};
    const std::set<int> moneyOrCoin = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15};
    // A face set of {-1} means that the card has no face value to show. Prizes 47 to 50 are such
    // cards and use the low icons 1 to 5.
    const Case cases[] = {{44, money, 6, 20},       {46, money, 6, 20},       {47, {-1}, 1, 5},
                          {50, {-1}, 1, 5},         {51, moneyOrCoin, 6, 20}, {52, moneyOrCoin, 6, 20},
                          {53, moneyOrCoin, 1, 20}, {59, moneyOrCoin, 1, 20}, {31, {1}, 6, 20}};
    for (const Case& c : cases) {
        std::set<int> faces, icons;
        // The draws must be many enough to bring up every face and icon at least once, since the
        // sets are compared whole.
        ForSeeds(300, [&] {
            faces.insert(CThemeData::CreateFaceID(c.rewardID));
            icons.insert(CThemeData::CreateIconID(c.rewardID));
        });
        EXPECT_EQ(faces, c.faces) << c.rewardID;
        EXPECT_EQ(*icons.begin(), c.iconLo) << c.rewardID;
        EXPECT_EQ(*icons.rbegin(), c.iconHi) << c.rewardID;
        // With both end points right, a full count proves there are no gaps: 6 to 20 must give 15
        // different icons.
        EXPECT_EQ(icons.size(), static_cast<size_t>(c.iconHi - c.iconLo + 1)) << c.rewardID;
    }
}

TEST(CThemeDataTest, TheGridShowsTheMainIconAsOftenAsTheRewardTypeSays) {
    struct Case {
        int rewardID, rewardType, mainIcons;
    };
    // The main icon appears three times for type 1, twice for type 2, once for type 3 and not at
    // all for types 4 and 0.
    const Case cases[] = {{47, 1, 3}, {50, 1, 3}, {44, 2, 2}, {46, 2, 2}, {51, 3, 1},
                          {52, 3, 1}, {53, 4, 0}, {59, 4, 0}, {30, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CThemeData::GetRewardType(c.rewardID), c.rewardType) << c.rewardID;
        for (int theme = 0; theme < 5; ++theme) {
            const int main = CThemeData::GetThemeMainIcon(theme);
            const std::vector<int> greys = CThemeData::GetGreyIcon(theme);
            std::set<int> prizeCells;
            ForSeeds(40, [&] {
                const std::vector<int> grid = CThemeData::CreateIconList(c.rewardID, theme);
                // A fatal assertion inside the lambda leaves only that call; the loop goes on with
                // the next seed.
                ASSERT_EQ(grid.size(), 9u);
                // 0 marks the cell that holds the prize; there is exactly one.
                EXPECT_EQ(std::count(grid.begin(), grid.end(), 0), 1);
                EXPECT_EQ(std::count(grid.begin(), grid.end(), main), c.mainIcons) << c.rewardID << " theme " << theme;
                // The limit is tight when the main icon is absent: the eight cells beside the
                // prize cell must then be filled by four greys, each exactly twice.
                for (int grey : greys) EXPECT_LE(std::count(grid.begin(), grid.end(), grey), 2);
                for (int icon : grid) EXPECT_TRUE(icon == 0 || icon == main || std::count(greys.begin(), greys.end(), icon));
                prizeCells.insert(static_cast<int>(std::find(grid.begin(), grid.end(), 0) - grid.begin()));
            });
            // At least six of the nine positions must turn up in forty grids.
            EXPECT_GT(prizeCells.size(), 5u) << "the prize cell moves around the grid";
        }
    }
}

TEST(CThemeDataTest, ThemeIconsAreTheMainIconAndFourGreys) {
    // The main icon is not among its theme's greys, which lets the grid test count the two kinds
    // apart.
    EXPECT_EQ(CThemeData::GetThemeMainIcon(2), 4);
    EXPECT_EQ(CThemeData::GetGreyIcon(2), (std::vector<int>{7, 8, 13, 23}));
    EXPECT_EQ(CThemeData::GetThemeMainIcon(4), 3);
    EXPECT_EQ(CThemeData::GetGreyIcon(4), (std::vector<int>{9, 14, 19, 25}));
}

TEST(CZZPItemTest, EachPrizeHasTheFaceThatListsIt) {
    struct Case {
        int rewardID, face;
    };
    // The order is not regular: 42 has face 6 but 41 has face 7. Face 7 also takes ids that have
    // no face of their own on the wheel, such as 19 and -1.
    for (Case c : {Case{31, 0}, Case{32, 0}, Case{33, 1}, Case{36, 2}, Case{37, 3}, Case{38, 4}, Case{39, 5},
                   Case{42, 6}, Case{41, 7}, Case{59, 7}, Case{-1, 7}, Case{19, 7}})
        EXPECT_EQ(CZZPItem::GetRewardFaceID(c.rewardID), c.face) << c.rewardID;
    EXPECT_FLOAT_EQ(CZZPItem::ZZPItemList[3].value, 5000);
}

TEST(CZZPItemTest, TheWheelCarriesEveryFaceOnAtLeastTwoOfItsTwentySectors) {
    std::set<std::vector<int>> wheels;
    ForSeeds(50, [&] {
        const std::vector<int> sectors = CZZPItem::GetRandomList();
        ASSERT_EQ(sectors.size(), 20u);
        // Eight faces twice make 16 of the 20 sectors; the other four may carry any of the faces.
        for (int face = 0; face < 8; ++face) EXPECT_GE(std::count(sectors.begin(), sectors.end(), face), 2);
        wheels.insert(sectors);
    });
    // Fifty seeds must give at least 46 different wheels, so a few chance repeats are allowed.
    EXPECT_GT(wheels.size(), 45u);
}

TEST(CLHJItemTest, ReelSymbolsShowThreeAlikeAPairOrThreeDifferent) {
    struct Case {
        int rewardID, kind;
        int distinct;  // different symbols on the three reels
        int alike;     // the symbol of three alike, or -1
    };
    // Kinds 0 to 4 are three alike, with the symbol running backwards as 4 - kind: prize 21 has
    // kind 1 and shows symbol 3. Kind 5 is a pair and kinds 6 and 7 show three different symbols.
    const Case cases[] = {{19, 0, 1, 4},  {21, 1, 1, 3},  {24, 2, 1, 2}, {25, 3, 1, 1},
                          {26, 4, 1, 0},  {27, 5, 2, -1}, {29, 5, 2, -1}, {28, 6, 3, -1},
                          {59, 6, 3, -1}, {-1, 7, 3, -1}, {44, 7, 3, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(CLHJItem::GetRewardFaceID(c.rewardID), c.kind) << c.rewardID;
        std::set<int> oddReel;
        ForSeeds(60, [&] {
            const std::vector<int> reels = CLHJItem::GetRewardIconList(c.rewardID);
            ASSERT_EQ(reels.size(), 3u);
            for (int s : reels) EXPECT_TRUE(s >= 0 && s <= 4) << s;
            EXPECT_EQ(std::set<int>(reels.begin(), reels.end()).size(), static_cast<size_t>(c.distinct)) << c.rewardID;
            if (c.alike >= 0) {
                EXPECT_EQ(reels, std::vector<int>(3, c.alike));
            }
            // In a pair the odd symbol is the one that occurs once: for reels 2, 2, 4 it is reel 2
            // that is recorded.
            if (c.distinct == 2)
                for (int i = 0; i < 3; ++i)
                    if (std::count(reels.begin(), reels.end(), reels[static_cast<size_t>(i)]) == 1) oddReel.insert(i);
        });
        if (c.distinct == 2) {
            EXPECT_EQ(oddReel, (std::set<int>{0, 1, 2})) << "the odd symbol can be on any reel";
        }
    }
}

// The table shipped in content/.
class ShippedTableTest : public ldtest::LuckyDrawTest {
protected:
    ShippedTableTest() : shipped(TT_SOURCE_DIR "/content") {
        // The base fixture is built first, so its store and clock already exist here; only the
        // resources are replaced, by the real content folder. Tests call InitData after this so
        // that it reads the shipped table.
        platform::Install({.settings = &store, .trustedClock = &clock, .resources = &shipped});
    }
    platform::Resources shipped;
};

TEST_F(ShippedTableTest, EveryPrizeIsWorthWhatItsFaceShows) {
    LDDataCtrl::InitData();
    // Stops the test here if the table did not load, before the loops below dereference its rows.
    ASSERT_TRUE(JsonDataMgr::IsRewardPoolReady());
    EXPECT_EQ(JsonDataMgr::s_RewardPoolList.size(), 59u);
    for (int id = 19; id <= 30; ++id) {
        const CLHJItem& kind = CLHJItem::LHJItemList[static_cast<size_t>(CLHJItem::GetRewardFaceID(id))];
        EXPECT_EQ(JsonDataMgr::GetRewardPool(id)->m_RewardType, kind.type) << id;
        EXPECT_FLOAT_EQ(JsonDataMgr::GetRewardPool(id)->m_Value, kind.value) << id;
    }
    // Prizes 41 and 59 both map to face 7, so their rows must agree in type and value.
    for (int id : {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 59}) {
        const CZZPItem& face = CZZPItem::ZZPItemList[static_cast<size_t>(CZZPItem::GetRewardFaceID(id))];
        EXPECT_EQ(JsonDataMgr::GetRewardPool(id)->m_RewardType, face.type) << id;
        EXPECT_FLOAT_EQ(JsonDataMgr::GetRewardPool(id)->m_Value, face.value) << id;
    }
    // Cards 47-50 show their real prize as the headline, under the coin mark.
    for (int id = 47; id <= 50; ++id) EXPECT_EQ(JsonDataMgr::GetRewardPool(id)->m_RewardType, 2) << id;
    for (const CLDRewardPool& row : JsonDataMgr::s_RewardPoolList) {
        EXPECT_TRUE(row.m_RewardType == 1 || row.m_RewardType == 2) << row.m_ID;
        // A day limit above the life limit could never be reached.
        EXPECT_LE(row.m_DayLimit, row.m_LifeLimit) << row.m_ID;
    }
}

TEST_F(ShippedTableTest, EveryGamePaysSmallCappedPrizesEveryDay) {
    // Loaded once for all forty days, so prizes used up for life stay used up while the daily
    // counts are renewed.
    LDDataCtrl::InitData();
    for (int day = 1; day <= 40; ++day) {
        SCOPED_TRACE(day);
        LuckyDrawCtrl& ctrl = *LuckyDrawCtrl::sInstance;
        float cash = 0;
        auto pay = [&](int id) {
            // Leaves pay before the row is looked up when a game gave no prize.
            ASSERT_GT(id, 0);
            const CLDRewardPool* row = JsonDataMgr::GetRewardPool(id);
            // Only type 1 counts as cash; the total starts again from zero each day and must stay
            // below 1.
            if (row->m_RewardType == 1) cash += row->m_Value;
            LDDataCtrl::GetRewardID(id);
        };
        // Each round takes the prize, pays it, clears it and then spends one play, for the wheel
        // and the slot in turn.
        for (int play = 0; play < 20; ++play) {
            pay(ctrl.GetZZPRewardID());
            ctrl.ClearZZPRewardID();
            ctrl.UseZZPGameCount();
            pay(ctrl.GetLHJRewardID());
            ctrl.ClearLHJRewardID();
            ctrl.UseLHJGameCount();
        }
        EXPECT_GE(ctrl.ggkRewardList.size(), 20u);
        EXPECT_LE(ctrl.ggkRewardList.size(), 32u);
        const long fillers = std::count(ctrl.ggkRewardList.begin(), ctrl.ggkRewardList.end(), 59);
        EXPECT_LE(fillers, 2) << "scratch rows cover most of the deck";
        // The whole deck is paid after the wheel and the slot, so the checks below see the day's
        // full load on the limits.
        for (int id : ctrl.ggkRewardList) pay(id);
        EXPECT_LT(cash, 1.0f);
        EXPECT_GE(LDDataCtrl::s_TodayRewardPoolCount[58], 0);
        // The clock has to move before the refresh, which is what starts the next day's counts.
        clock.AdvanceSeconds(LDDataCtrl::DaySeconds);
        LDDataCtrl::CheckRefreshDay();
    }
}

TEST_F(ShippedTableTest, TheFallbackPrizesDayLimitCoversADaysPlaysAndTheDecksFillers) {
    // The wheel and the slot give the fallback while its day limit allows,
    // and a deck short of scratch prizes is filled with it without asking: a
    // day whose other prizes are used up for life must stay within the limit.
    LDDataCtrl::InitData();
    // One row's limit can stand for all three games only while they share the same fallback prize.
    ASSERT_EQ(LuckyDrawCtrl::BadGGKRewardID, LuckyDrawCtrl::BadGZZPRewardID);
    ASSERT_EQ(LuckyDrawCtrl::BadGGKRewardID, LuckyDrawCtrl::BadGLHJRewardID);
    const CLDRewardPool* fallback = JsonDataMgr::GetRewardPool(LuckyDrawCtrl::BadGGKRewardID);
    ASSERT_TRUE(fallback);
    // The worst day is one where every default play of the slot and the wheel and every card of
    // the smallest deck gives the fallback, hence the sum of the three.
    EXPECT_GE(fallback->m_DayLimit,
              LuckyDrawCtrl::LHJ_DEFAULT_COUNT + LuckyDrawCtrl::ZZP_DEFAULT_COUNT + LuckyDrawCtrl::MinGGKCardCount);
}

}  // namespace
