/*
 * Checks how the lucky draw deals the day's card deck, draws prizes for the wheel and the slot,
 * and counts the plays left. Pool rows decide what can be dealt or drawn; a drawn prize stays
 * pending in the store until it is cleared, so asking again returns the same ID. Granting is a
 * separate step that uses up the row's limits, and a new day resets both. Draws take their numbers
 * from the shared engine::Random, so several tests reseed it before each draw to make the outcome
 * repeatable.
 */
#include "luckydata/LuckyDrawCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "common/KeyDef.h"
#include "luckydata/LDDataCtrl.h"
#include "tests/luckydata/LuckyDrawFixture.h"

using engine::LogLevel;

namespace {

using LuckyDrawCtrlTest = ldtest::LuckyDrawTest;

// Counts the cards of each prize, so that a deck can be compared whatever its order.
std::map<int, int> Histogram(const std::vector<int>& ids) {
    std::map<int, int> counts;
    for (int id : ids) ++counts[id];
    return counts;
}

TEST_F(LuckyDrawCtrlTest, TheDeckDealsWhatThePoolsAllowAndFillsUpToTwentyCards) {
    struct Case {
        const char* name;
        std::map<int, int> grants;  // rows with grants left today: ID -> day and life limit
        size_t cards;
        std::map<int, int> deck;    // the cards by prize
    };
    // A row puts one card in the deck per grant left, except 44, which gets a single card even
    // with 3 grants. Decks under twenty are filled up with prize 59: 1 + 5 cards need 14 more. 1 +
    // 10 + 15 = 26 cards need none. The filler is dealt although row 59 has no grants of its own.
    const Case cases[] = {
        {"nothing available", {}, 20, {{59, 20}}},
        {"44 and 25 other grants", {{44, 1}, {45, 10}, {50, 15}}, 26, {{44, 1}, {45, 10}, {50, 15}}},
        {"44 and 5 others", {{44, 3}, {58, 5}}, 20, {{44, 1}, {58, 5}, {59, 14}}},
        {"44 unavailable", {{47, 2}}, 20, {{47, 2}, {59, 18}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        // The rows belong to the fixture and would carry the previous case's limits over, so they
        // go back to 59 empty ones.
        rows.assign(59, {});
        for (auto [id, n] : c.grants) Row(id) = {.day = n, .life = n};
        Launch();
        const LuckyDrawCtrl& ctrl = Ctrl();
        ASSERT_EQ(ctrl.ggkRewardList.size(), c.cards);
        EXPECT_EQ(Histogram(ctrl.ggkRewardList), c.deck);
        // Holds both ways: prize 44 is the first card whenever it is in the deck, and never
        // otherwise.
        EXPECT_EQ(ctrl.ggkRewardList.front() == 44, c.grants.count(44) == 1);
        EXPECT_EQ(ctrl.ggkUsedList, std::vector<bool>(c.cards, false));
        EXPECT_EQ(ctrl.ggkIconList.size(), c.cards);
        EXPECT_EQ(ctrl.ggkFaceList.size(), c.cards);
        EXPECT_EQ(LDDataCtrl::GetGGKRewardList(), ctrl.ggkRewardList);
        // The used flags are stored under keys that count from 1, so the last card's key ends in
        // the deck size.
        EXPECT_EQ(store.GetInt("ggk_is_used_" + std::to_string(c.cards)), 0);
        EXPECT_TRUE(ctrl.IsHasGGkAmount());
    }
}

TEST_F(LuckyDrawCtrlTest, ARestartInTheSameDayKeepsTheDeckItsUsedFlagsAndTheThemeOrder) {
    for (int id = 45; id <= 58; ++id) Row(id) = {.day = 2, .life = 9};
    Launch();
    Ctrl().UsedGGKCard(0);
    Ctrl().UsedGGKCard(7);
    Ctrl().AddTodayUseCount();
    // A copy, because Ctrl() returns the reloaded state after the restart and nothing would be
    // left to compare it with.
    const LuckyDrawCtrl before = Ctrl();
    Restart();
    // Confirms that no new day began; a new day would deal a new deck and make the comparisons
    // below meaningless.
    EXPECT_FALSE(LDDataCtrl::s_IsCheckRefresh);
    EXPECT_EQ(Ctrl().ggkRewardList, before.ggkRewardList);
    EXPECT_EQ(Ctrl().ggkIconList, before.ggkIconList);
    EXPECT_EQ(Ctrl().ggkFaceList, before.ggkFaceList);
    EXPECT_EQ(Ctrl().ggkUsedList, before.ggkUsedList);
    EXPECT_EQ(Ctrl().ggkThemeList, before.ggkThemeList);
    EXPECT_TRUE(Ctrl().IsUsedGGKCard(7));
    EXPECT_FALSE(Ctrl().IsUsedGGKCard(1));
    EXPECT_EQ(Ctrl().GetGGKTodayUseCount(), 1);
    // The order is shuffled, so it is sorted to show that each of the five themes occurs exactly
    // once.
    std::vector<int> themes = Ctrl().ggkThemeList;
    std::sort(themes.begin(), themes.end());
    EXPECT_EQ(themes, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(LuckyDrawCtrlTest, ANewDayDealsAFreshDeckAndResetsTheWheelAndTheSlot) {
    // One wheel row and one slot row with enough grants, so that both games have a pending prize
    // for the new day to discard.
    Row(37) = {.day = 5, .life = 50};
    Row(25) = {.day = 5, .life = 50};
    Launch();
    LuckyDrawCtrl& ctrl = Ctrl();
    ctrl.UsedGGKCard(3);
    ctrl.AddTodayUseCount();
    ctrl.GetZZPRewardID();
    ctrl.GetLHJRewardID();
    ctrl.UseZZPGameCount();
    ctrl.UseLHJGameCount();
    NextDay();
    EXPECT_TRUE(LDDataCtrl::s_IsCheckRefresh);
    EXPECT_EQ(ctrl.ggkUsedList, std::vector<bool>(20, false));
    // Card index 3 is stored under suffix 4, so this is the flag set above.
    EXPECT_EQ(store.GetInt("ggk_is_used_4"), 0);
    EXPECT_EQ(ctrl.GetGGKTodayUseCount(), 0);
    // -1 stands for no pending prize, and the next request draws a new one.
    EXPECT_EQ(store.GetInt(KeyDef::ZZP_LAST_REWARD_ID), -1);
    EXPECT_EQ(store.GetInt(KeyDef::LHJ_LAST_REWARD_ID), -1);
    EXPECT_EQ(ctrl.GetZZPGameCount(), 20);
    EXPECT_EQ(ctrl.GetLHJGameCount(), 20);
}

TEST_F(LuckyDrawCtrlTest, CardsAreMarkedUsedOneByOneAndAnIndexBeyondTheDeckCountsAsUsed) {
    Launch();
    LuckyDrawCtrl& ctrl = Ctrl();
    // With no grants the deck is twenty filler cards, so 0 to 19 are the valid indices. Treating
    // anything else as used keeps a caller from playing a card that does not exist.
    for (int index : {-1, 20, 21}) EXPECT_TRUE(ctrl.IsUsedGGKCard(index)) << index;
    ctrl.UsedGGKCard(20);  // beyond the deck: nothing happens
    // The key may be absent or hold another value; it just must not be marked as used.
    EXPECT_FALSE(store.HasKey("ggk_is_used_21") && store.GetInt("ggk_is_used_21") == 1);
    for (int i = 0; i < 20; ++i) {
        // Checked before each card is used, so it has to stay true down to the last one.
        EXPECT_TRUE(ctrl.IsHasGGkAmount());
        ctrl.UsedGGKCard(i);
        EXPECT_TRUE(ctrl.IsUsedGGKCard(i));
        EXPECT_EQ(store.GetInt("ggk_is_used_" + std::to_string(i + 1)), 1);
    }
    EXPECT_FALSE(ctrl.IsHasGGkAmount());
}

TEST_F(LuckyDrawCtrlTest, TheFirstSlotPrizeWinsWhileItIsAvailable) {
    Row(19) = {.day = 1, .life = 2};
    Row(25) = {.day = 5, .life = 50};
    Launch();
    LuckyDrawCtrl& ctrl = Ctrl();
    // Each day: the prize of every play until the day's plays are spent.
    const std::vector<int> expectedFirstPrize = {19, 19, 25, 25};
    for (size_t day = 0; day < expectedFirstPrize.size(); ++day) {
        SCOPED_TRACE(day + 1);
        EXPECT_EQ(ctrl.GetLHJRewardID(), expectedFirstPrize[day]);
        EXPECT_EQ(ctrl.GetLHJRewardID(), expectedFirstPrize[day]) << "preparing again keeps the pending prize";
        // Both steps are needed. Without the grant, 19 would still be available and be drawn
        // again; without the clear, the pending ID would simply be returned.
        Grant(ctrl.GetLHJRewardID());
        ctrl.ClearLHJRewardID();
        EXPECT_EQ(ctrl.GetLHJRewardID(), 25);
        // The 25 drawn above is still pending here. The new day discards it; otherwise day 2 would
        // open with 25 instead of 19.
        NextDay();
    }
}

TEST_F(LuckyDrawCtrlTest, TheWheelFallsBackToTheBadPrizeThenRefuses) {
    Row(59) = {.day = 2, .life = 100};
    Launch();
    LuckyDrawCtrl& ctrl = Ctrl();
    // No other wheel row has grants, so prize 59 is drawn until its day limit of 2 is spent. After
    // that the wheel returns -1, and -1 is also what it stores.
    for (int expected : {59, 59, -1, -1}) {
        const int prize = ctrl.GetZZPRewardID();
        EXPECT_EQ(prize, expected);
        EXPECT_EQ(store.GetInt(KeyDef::ZZP_LAST_REWARD_ID), expected);
        // A refusal is no prize, so there is nothing to grant or clear.
        if (prize < 0) continue;
        Grant(prize);
        ctrl.ClearZZPRewardID();
    }
    EXPECT_EQ(ctrl.GetLHJRewardID(), -1) << "the slot shares the bad prize's row";
}

TEST_F(LuckyDrawCtrlTest, WheelPrizesComeOnlyFromRowsWithGrantsLeftInProportion) {
    Row(33) = {.day = 1, .life = 1};
    Row(40) = {.day = 3, .life = 3};
    Row(59) = {.day = 9, .life = 9};
    Launch();
    std::map<int, int> seen;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        engine::Random::Seed(seed);
        // Clearing forces a new draw each time. Nothing is granted, so the amounts left stay at 1
        // and 3 for all 400 draws.
        Ctrl().ClearZZPRewardID();
        ++seen[Ctrl().GetZZPRewardID()];
    }
    // Together with the checks below this shows that 59 never came up, in spite of its nine
    // grants: the fallback is not used while a wheel row has something left.
    ASSERT_EQ(seen.size(), 2u);
    // The expected counts are 300 and 100, so the bounds leave ample room for chance.
    EXPECT_GT(seen[40], 2 * seen[33]);  // 3 : 1 in expectation
    EXPECT_GT(seen[33], 50);
}

TEST_F(LuckyDrawCtrlTest, AStoredPendingPrizeOfAnotherGameIsDrawnAgainWithAWarning) {
    Row(25) = {.day = 5, .life = 5};
    Row(37) = {.day = 5, .life = 5};
    Launch();
    struct Case {
        const char* key;
        int stored;
        int drawn;
    };
    // Each stored ID is wrong for its key: 25 belongs to the slot, 37 to the wheel, 7 to neither
    // game, and 60 is past the last row. Rows 25 and 37 are the ones with grants, which makes the
    // new draw certain.
    for (const Case& c : {Case{KeyDef::ZZP_LAST_REWARD_ID, 25, 37}, Case{KeyDef::ZZP_LAST_REWARD_ID, 7, 37},
                          Case{KeyDef::LHJ_LAST_REWARD_ID, 37, 25}, Case{KeyDef::LHJ_LAST_REWARD_ID, 60, 25}}) {
        // Set while the controller is running, which shows that the getter goes by the stored
        // value and not by one remembered from launch.
        store.SetInt(c.key, c.stored);
        log.Clear();
        const bool wheel = std::string(c.key) == KeyDef::ZZP_LAST_REWARD_ID;
        EXPECT_EQ(wheel ? Ctrl().GetZZPRewardID() : Ctrl().GetLHJRewardID(), c.drawn) << c.key << " " << c.stored;
        EXPECT_EQ(store.GetInt(c.key), c.drawn);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.key)) << c.key << " " << c.stored;
    }
    // Row 59 has no grants here, yet a pending 59 is kept without a new draw.
    store.SetInt(KeyDef::ZZP_LAST_REWARD_ID, 59);
    EXPECT_EQ(Ctrl().GetZZPRewardID(), 59) << "the fallback prize is every game's";
}

// A draw weighted over the rows gives what drawing one entry per grant gave,
// draw for draw with the same generator, and copes with grants counted in
// billions.
TEST_F(LuckyDrawCtrlTest, APrizeDrawIsWeightedByGrantsLeftWithoutAnEntryPerGrant) {
    struct Case {
        const char* name;
        std::map<int, int> grants;  // wheel rows with grants left: ID -> day and life limit
    };
    const Case cases[] = {
        {"one row", {{36, 4}}},
        {"uneven rows", {{31, 1}, {35, 7}, {43, 2}}},
        {"every row", {{31, 3}, {32, 1}, {33, 4}, {34, 1}, {35, 5}, {36, 9}, {37, 2}, {38, 6}, {39, 5}, {40, 3},
                       {41, 5}, {42, 8}, {43, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        rows.assign(59, {});
        std::vector<int> entries;  // one per grant, in ID order
        // The map iterates in ascending ID order, and the order matters: the weighted draw has to
        // walk the rows the same way to land on the same prize. In the second case entry 0 is 31,
        // entries 1 to 7 are 35, and 8 and 9 are 43.
        for (auto [id, n] : c.grants) {
            Row(id) = {.day = n, .life = n};
            entries.insert(entries.end(), static_cast<size_t>(n), id);
        }
        Launch();
        for (uint64_t seed = 1; seed <= 50; ++seed) {
            engine::Random::Seed(seed);
            const int expected = entries[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(entries.size())))];
            // The reference draw above has used up a number, so the generator is set back to give
            // the controller the same one. The match holds just as long as the prize draw makes
            // this its first call on the generator.
            engine::Random::Seed(seed);
            Ctrl().ClearZZPRewardID();
            EXPECT_EQ(Ctrl().GetZZPRewardID(), expected) << "seed " << seed;
        }
    }
    // Two rows of 2^31 - 1 grants each: 4.3 billion entries, never built.
    store.DeleteAll();
    rows.assign(59, {});
    // The two limits add up to 4294967294, more than a signed 32-bit int can hold, so the total
    // weight needs a wider type.
    Row(31) = {.day = 2147483647, .life = 2147483647};
    Row(43) = {.day = 2147483647, .life = 2147483647};
    Launch();
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) {
        Ctrl().ClearZZPRewardID();
        ++seen[Ctrl().GetZZPRewardID()];
    }
    ASSERT_EQ(seen.size(), 2u);
    // Equal weights give about 200 draws each; 140 allows for chance while still catching a total
    // that has gone wrong.
    EXPECT_GT(seen[31], 140);
    EXPECT_GT(seen[43], 140);
}

// A lucky-draw day that began while the table could not be read stored an
// empty deck; once the table reads again the day's cards are dealt.
TEST_F(LuckyDrawCtrlTest, AnEmptyStoredDeckIsDealtAnewOnceTheTableReads) {
    for (int id = 45; id <= 58; ++id) Row(id) = {.day = 2, .life = 9};
    const std::string good = TableText();
    WriteTableText("[");
    // Called directly, since Launch would write the good table back over the broken one.
    LDDataCtrl::InitData();
    EXPECT_TRUE(Ctrl().ggkRewardList.empty());
    EXPECT_TRUE(LDDataCtrl::GetGGKRewardList().empty()) << "the empty deck is what the day stored";
    const int loginDays = store.GetInt(KeyDef::LD_LOGIN_DAYS);

    WriteTableText(good);
    Restart();  // the same lucky-draw day, the table readable again
    EXPECT_EQ(store.GetInt(KeyDef::LD_LOGIN_DAYS), loginDays) << "no new day";
    // Fourteen rows with 2 grants each make 28 cards, so no filler is needed.
    ASSERT_EQ(Ctrl().ggkRewardList.size(), 28u);
    EXPECT_EQ(LDDataCtrl::GetGGKRewardList(), Ctrl().ggkRewardList);
    EXPECT_EQ(Ctrl().ggkIconList.size(), 28u);
    EXPECT_TRUE(Ctrl().IsHasGGkAmount());
    const std::vector<int> dealt = Ctrl().ggkRewardList;
    Restart();
    EXPECT_EQ(Ctrl().ggkRewardList, dealt) << "dealt once: the day keeps its deck";
}

TEST_F(LuckyDrawCtrlTest, EveryThirdPlayFromTheEndNeedsAnAd) {
    // The argument is the number of plays left, and the multiples of three need an ad. Counting
    // from 20, the first is the play made with 18 left, the third of the day.
    const std::set<int> withAd = {18, 15, 12, 9, 6, 3};
    for (int rest = 20; rest >= 1; --rest) {
        EXPECT_EQ(LuckyDrawCtrl::IsZZPWatchAd(rest), withAd.count(rest) == 1) << rest;
        EXPECT_EQ(LuckyDrawCtrl::IsLHJWatchAd(rest), withAd.count(rest) == 1) << rest;
    }
}

TEST_F(LuckyDrawCtrlTest, PlaysLeftFallByOneAndStopAtZero) {
    Launch();
    LuckyDrawCtrl& ctrl = Ctrl();
    // More uses than the 20 plays of a day: 22 for the wheel and 44 for the slot, so both counts
    // are pushed past zero.
    for (int i = 0; i < 22; ++i) {
        ctrl.UseZZPGameCount();
        ctrl.UseLHJGameCount();
        ctrl.UseLHJGameCount();
    }
    EXPECT_EQ(ctrl.GetZZPGameCount(), 0);
    EXPECT_EQ(ctrl.GetLHJGameCount(), 0);
    ctrl.ResetZZPGameCount();
    EXPECT_EQ(store.GetInt(KeyDef::ZZP_GAME_COUNT), 20);
}

TEST_F(LuckyDrawCtrlTest, TheRandomGameTypeIsOneOfTheGamesThatCanStillBePlayed) {
    Launch();
    LuckyDrawCtrl& ctrl = Ctrl();
    // Sixty seeds make it practically certain that each type still on offer turns up at least
    // once.
    auto typesSeen = [&] {
        std::set<int> seen;
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            engine::Random::Seed(seed);
            seen.insert(ctrl.GetRandomGameType());
        }
        return seen;
    };
    // No row has grants in this test, yet all three types are offered: here the choice goes by the
    // plays and cards left. Spending them one game at a time shows that 0 is the slot, 2 the cards
    // and 1 the wheel.
    EXPECT_EQ(typesSeen(), (std::set<int>{0, 1, 2}));
    for (int i = 0; i < 20; ++i) ctrl.UseLHJGameCount();
    EXPECT_EQ(typesSeen(), (std::set<int>{1, 2}));
    for (int i = 0; i < 20; ++i) ctrl.UsedGGKCard(i);
    EXPECT_EQ(typesSeen(), (std::set<int>{1}));
    for (int i = 0; i < 20; ++i) ctrl.UseZZPGameCount();
    EXPECT_EQ(typesSeen(), (std::set<int>{-1}));
}

TEST_F(LuckyDrawCtrlTest, DamagedDailyStateIsReplacedWithAWarningNamingTheKey) {
    Launch();
    const std::vector<int> deck = Ctrl().ggkRewardList;
    struct Case {
        const char* key;
        const char* text;
    };
    // One kind of damage each: a theme order that is too short, one with 9 in place of 2, a face
    // list of two for a twenty-card deck, an icon list that is no number, and a count stored as a
    // string. Even "7" is not converted, so the count falls back to 20.
    for (Case c : {Case{KeyDef::GGK_THEME_ORDER, "0123"}, Case{KeyDef::GGK_THEME_ORDER, "01934"},
                   Case{KeyDef::GGK_FACE_LIST, "1;2;"}, Case{KeyDef::GGK_ICON_LIST, "x"},
                   Case{KeyDef::ZZP_GAME_COUNT, "7"}}) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        store.SetString(c.key, c.text);
        log.Clear();
        Restart();
        // The deck was not damaged, so it must survive while the lists around it are rebuilt to
        // its size.
        EXPECT_EQ(Ctrl().ggkRewardList, deck);
        EXPECT_EQ(Ctrl().ggkThemeList.size(), 5u);
        EXPECT_EQ(Ctrl().ggkFaceList.size(), deck.size());
        EXPECT_EQ(Ctrl().ggkIconList.size(), deck.size());
        EXPECT_EQ(Ctrl().GetZZPGameCount(), 20);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.key));
        // Puts a proper integer back, so the damage does not outlast its case.
        store.SetInt(KeyDef::ZZP_GAME_COUNT, 20);
    }
}

TEST(RandomShuffleTest, MovesOnlyTheElementsOfItsRange) {
    const std::vector<std::string> original = {"a", "b", "c", "d", "e", "f"};
    std::set<std::vector<std::string>> orders;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        std::vector<std::string> list = original;
        // Starting at index 2 with a count of 3, the range is positions 2, 3 and 4.
        LuckyDrawCtrl::RandomShuffle(list, 2, 3);
        EXPECT_EQ(list[0], "a");
        EXPECT_EQ(list[1], "b");
        EXPECT_EQ(list[5], "f");
        orders.insert(list);
    }
    // Three elements have 3! = 6 orders, and 200 seeds are plenty to meet each of them.
    EXPECT_EQ(orders.size(), 6u);  // every order of c, d, e
    for (const auto& order : orders) EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), original.begin()));

    struct Case {
        int start, count;
        std::set<int> movable;  // positions that may change
    };
    // A count of -1 means up to the end, and a count that runs past the end is cut off there. A
    // start at the end or below zero moves nothing, and neither does a range of one element.
    const Case cases[] = {{0, -1, {0, 1, 2, 3, 4, 5}}, {3, -1, {3, 4, 5}}, {4, 10, {4, 5}},
                          {6, 2, {}},                  {-1, 3, {}},        {0, 1, {}}};
    for (const Case& c : cases) {
        // The list is not reset between seeds, so the shuffles build on each other. A position
        // outside the range keeps its own index as value throughout, which is how it is told
        // apart.
        std::vector<int> list{0, 1, 2, 3, 4, 5};
        std::set<int> moved;
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            engine::Random::Seed(seed);
            LuckyDrawCtrl::RandomShuffle(list, c.start, c.count);
            for (int i = 0; i < 6; ++i)
                if (list[static_cast<size_t>(i)] != i) moved.insert(i);
        }
        EXPECT_EQ(moved, c.movable) << "start " << c.start << ", count " << c.count;
    }
}

}  // namespace
