/*
 * Checks the lucky draw's day cycle, grant limits, stored lists and table validation. Tests edit
 * pool rows, launch over an in-memory store and a fake clock, then advance time, grant prizes or
 * damage the stored data. Results are read from LDDataCtrl's static members, from the loaded table
 * and from the store itself. Row edits must come before the table text is written, and a test that
 * supplies its own text must follow with InitData or Restart, because Launch would overwrite it
 * from the rows.
 */
#include "luckydata/LDDataCtrl.h"

#include <gtest/gtest.h>

#include "common/KeyDef.h"
#include "luckydata/JsonDataMgr.h"
#include "platform/DateTime.h"
#include "tests/luckydata/LuckyDrawFixture.h"

using engine::LogLevel;

namespace {

class LDDataCtrlTest : public ldtest::LuckyDrawTest {
protected:
    // Dereferences the row without a check, so the table must have loaded and the ID must name one
    // of its rows.
    int CanUse(int rewardID) { return JsonDataMgr::GetRewardPool(rewardID)->GetCanUseAmount(); }
    // Searches the active list in memory; the stored copy is checked separately where it matters.
    bool IsActive(int rewardID) {
        const auto& active = LDDataCtrl::s_ActiveRewardPool;
        return std::find(active.begin(), active.end(), rewardID) != active.end();
    }
};

TEST_F(LDDataCtrlTest, AFreshInstallBeginsLuckyDrawDayOneAtStartUp) {
    Row(30).activeDay = 2;
    // Read before Launch and compared for equality afterwards, which works because the fake clock
    // stands still until a test advances it.
    const int64_t now = clock.NowTicks();
    Launch();
    EXPECT_TRUE(LDDataCtrl::bInit);
    EXPECT_EQ(store.GetInt(KeyDef::LD_LOGIN_DAYS), 1);
    EXPECT_EQ(store.GetString(KeyDef::LD_LAST_REWARD_TIME), platform::TicksText(now));
    EXPECT_EQ(store.GetString(KeyDef::LD_LAST_LOGIN_TIME), platform::TicksText(now));
    EXPECT_TRUE(LDDataCtrl::s_IsCheckRefresh);
    EXPECT_TRUE(IsActive(29));
    EXPECT_FALSE(IsActive(30));
    // The separator is part of the search because the list is stored as IDs that each end in a
    // semicolon. With IDs from 1 to 59, "30;" can match nothing but row 30.
    EXPECT_EQ(store.GetString(KeyDef::LD_ACTIVE_REWARD_POOL).find("30;"), std::string::npos);
    EXPECT_GE(store.saveCount(), 1);
    ASSERT_NE(LuckyDrawCtrl::sInstance, nullptr);
}

TEST_F(LDDataCtrlTest, ANewDayBeginsAtTheFirstCheckTwentyTwoHoursAfterTheLast) {
    struct Case {
        int64_t seconds;
        bool newDay;
    };
    // The limit is 22 * 3600 = 79200 seconds and is inclusive: one second less begins nothing,
    // exactly 79200 begins day 2.
    for (Case c : {Case{79199, false}, Case{79200, true}, Case{7 * 86400, true}}) {
        SCOPED_TRACE(c.seconds);
        store.DeleteAll();
        Launch();
        // Taken per case, because the clock is not wound back when the store is cleared.
        const int64_t dayStart = LDDataCtrl::s_LastRewardTime;
        clock.AdvanceSeconds(static_cast<double>(c.seconds));
        LDDataCtrl::CheckRefreshDay();
        EXPECT_EQ(LDDataCtrl::s_IsCheckRefresh, c.newDay);
        EXPECT_EQ(store.GetInt(KeyDef::LD_LOGIN_DAYS), c.newDay ? 2 : 1);  // a week away is one day
        // A new day is stamped with the time of the check, not with the old start plus 22 hours.
        // After a week away the next 22 hours therefore run in full from the return.
        EXPECT_EQ(LDDataCtrl::s_LastRewardTime, c.newDay ? clock.NowTicks() : dayStart);
        LDDataCtrl::CheckRefreshDay();  // the next check clears the flag and begins nothing
        EXPECT_FALSE(LDDataCtrl::s_IsCheckRefresh);
        EXPECT_EQ(store.GetInt(KeyDef::LD_LOGIN_DAYS), c.newDay ? 2 : 1);
    }
}

TEST_F(LDDataCtrlTest, ARowBecomesActiveOnItsActiveDayAndStaysActive) {
    Row(40) = {.day = 50, .life = 50, .activeDay = 3};
    Launch();
    // Indexed by day - 1. On days 1 and 2 the row has nothing to give although both its limits are
    // 50; on day 3 it joins the active list and stays there on day 4.
    const bool expected[] = {false, false, true, true};
    for (int day = 1; day <= 4; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(IsActive(40), expected[day - 1]);
        EXPECT_EQ(CanUse(40), expected[day - 1] ? 50 : 0);
        NextDay();
    }
}

TEST_F(LDDataCtrlTest, DayAndLifetimeLimitsBoundTheRemainingGrants) {
    Row(37) = {.day = 2, .life = 5};
    Launch();
    struct Day {
        int leftAtStart, grants, leftAfter;
    };
    // The amount left is the smaller of the day limit and what remains of the lifetime limit:
    // min(2, 5) = 2, min(2, 3) = 2, min(2, 1) = 1, then 0.
    const Day days[] = {{2, 2, 0}, {2, 2, 0}, {1, 1, 0}, {0, 0, 0}};
    for (size_t d = 0; d < std::size(days); ++d) {
        SCOPED_TRACE(d + 1);
        EXPECT_EQ(CanUse(37), days[d].leftAtStart);
        Grant(37, days[d].grants);
        EXPECT_EQ(CanUse(37), days[d].leftAfter);
        NextDay();
    }
    // The lifetime count adds up over the days, 2 + 2 + 1, and no new day resets it.
    EXPECT_EQ(store.GetInt("ld_life_rewardpool_count37"), 5);
}

TEST_F(LDDataCtrlTest, GrantsOfLuckyDrawPrizesSurviveARestartAndOthersAreNotCounted) {
    Launch();
    Grant(19);
    Grant(59, 3);
    Grant(5);
    Grant(60);
    // The space after the number matters: without it, "reward ID 5" would also match a warning
    // about 50 or 59.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "reward ID 5 "));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "reward ID 60 "));
    EXPECT_FALSE(store.HasKey("ld_today_rewardpool_count5"));
    Restart();
    // The counters are indexed by reward ID - 1, while the store keys carry the ID itself, so
    // reward 19 sits at index 18 but would be stored under a key ending in 19.
    EXPECT_EQ(LDDataCtrl::s_TodayRewardPoolCount[18], 1);
    EXPECT_EQ(LDDataCtrl::s_LifeRewardPoolCount[58], 3);
    EXPECT_EQ(LDDataCtrl::s_TodayRewardPoolCount[4], 0);
    EXPECT_EQ(store.GetInt("ld_today_rewardpool_count59"), 3);
    // A new day clears today's counts in memory and in the store, and leaves the lifetime counts
    // alone.
    NextDay();
    EXPECT_EQ(LDDataCtrl::s_TodayRewardPoolCount[58], 0);
    EXPECT_EQ(store.GetInt("ld_today_rewardpool_count59"), 0);
    EXPECT_EQ(LDDataCtrl::s_LifeRewardPoolCount[58], 3);
}

TEST_F(LDDataCtrlTest, TheCountdownRunsFromTwentyTwoHoursAndStopsAtZero) {
    Launch();
    struct Case {
        double advance;  // seconds from the previous case
        const char* text;
    };
    // Advances add up. After 0.5 s, 79199.5 s remain and the fraction is dropped, giving 21:59:59.
    // After 3600 s in all, 75600 s remain. The next step leaves 18189 = 5 * 3600 + 3 * 60 + 9,
    // shown as 05:03:09. Another 30 s past the end stays at zero instead of going negative.
    const Case cases[] = {{0, "22:00:00"}, {0.5, "21:59:59"}, {3599.5, "21:00:00"}, {75600 - 18189, "05:03:09"},
                          {18189, "00:00:00"}, {30, "00:00:00"}};
    for (const Case& c : cases) {
        clock.AdvanceSeconds(c.advance);
        EXPECT_EQ(LDDataCtrl::GetLeftTimeStr(), c.text);
    }
    EXPECT_EQ(LDDataCtrl::GetRewardLeftTime(), 0);
    // Running out does not restart the countdown by itself; the day check does, by beginning a new
    // day.
    LDDataCtrl::CheckRefreshDay();
    EXPECT_EQ(LDDataCtrl::GetLeftTimeStr(), "22:00:00");
}

TEST_F(LDDataCtrlTest, SemicolonListsRoundTripAndTolerateEmptyPieces) {
    Launch();
    LDDataCtrl::SaveList("k", {19, 20});
    EXPECT_EQ(store.GetString("k"), "19;20;");
    EXPECT_EQ(LDDataCtrl::GetList("k"), (std::vector<int>{19, 20}));
    LDDataCtrl::SaveList("k", {});
    EXPECT_EQ(store.GetString("k"), "");
    struct Case {
        const char* text;
        std::vector<int> list;
    };
    for (const Case& c : {Case{"19;;20", {19, 20}}, Case{";-3;", {-3}}, Case{"", {}}}) {
        // Written straight to the store, since SaveList would not produce these forms. Empty
        // pieces are skipped, a missing final semicolon is accepted and negative numbers are kept.
        store.SetString("k", c.text);
        EXPECT_EQ(LDDataCtrl::GetList("k"), c.list) << c.text;
    }
    EXPECT_EQ(LDDataCtrl::GetList("absent"), std::vector<int>());
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(LDDataCtrlTest, StoredValuesThatDoNotParseGiveTheDefaultWithAWarningNamingTheKey) {
    struct Case {
        const char* key;
        void (*damage)(platform::SettingsStore&, const char*);
    };
    // The same text fails in three ways: as a tick count, as a list of IDs, and as a string under
    // a key that should hold an integer.
    auto text = [](platform::SettingsStore& s, const char* key) { s.SetString(key, "12:30"); };
    auto number = [](platform::SettingsStore& s, const char* key) { s.SetFloat(key, 2.5f); };
    const Case cases[] = {{KeyDef::LD_LAST_REWARD_TIME, text},      {KeyDef::LD_LAST_LOGIN_TIME, text},
                          {KeyDef::LD_ACTIVE_REWARD_POOL, text},    {KeyDef::LD_LOGIN_DAYS, text},
                          {"ld_today_rewardpool_count37", number}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store.DeleteAll();
        c.damage(store, c.key);
        log.Clear();
        // No table has been written in this test. The day and the counters must come up all the
        // same, since they do not depend on it.
        Restart();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.key));
        EXPECT_EQ(store.GetInt(KeyDef::LD_LOGIN_DAYS), 1);  // every default leads to a fresh day 1
        EXPECT_EQ(LDDataCtrl::s_TodayRewardPoolCount[36], 0);
    }
}

TEST_F(LDDataCtrlTest, NumbersMayBeWrittenAsStrings) {
    std::string text = TableText();
    const std::string from = "\"day_limit\": 0, \"life_limit\": 0, \"reward_type\": 2, \"value\": 100.000000";
    // All rows are still at their defaults, so this text occurs once per row and the search from
    // the end finds the last. It must match TableText exactly, including the six decimals
    // std::to_string gives a float.
    const size_t at = text.rfind(from);  // row 59
    text.replace(at, from.size(), "\"day_limit\": \"3\", \"life_limit\": \"9\", \"reward_type\": \"1\", \"value\": \"0.5\"");
    WriteTableText(text);
    // InitData is called directly because Launch would write the unedited rows over this text.
    LDDataCtrl::InitData();
    ASSERT_TRUE(JsonDataMgr::IsRewardPoolReady());
    const CLDRewardPool* row = JsonDataMgr::GetRewardPool(59);
    EXPECT_EQ(row->m_DayLimit, 3);
    EXPECT_EQ(row->m_LifeLimit, 9);
    EXPECT_EQ(row->m_RewardType, 1);
    EXPECT_FLOAT_EQ(row->m_Value, 0.5f);
    EXPECT_EQ(row->GetCanUseAmount(), 3);
}

TEST_F(LDDataCtrlTest, ABadTableMakesTheLuckyDrawUnavailableWithAWarningSayingWhy) {
    // Both rows have grants, so the -1 results below come from the rejected table and not from an
    // empty pool.
    Row(59) = {.day = 5, .life = 5};
    Row(37) = {.day = 5, .life = 5};
    const std::string good = TableText();
    // Changes the first match, which for the keys shared by all rows is in row 1. The searched
    // text must exist, or std::string::replace throws.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    auto firstPrize = [&](const std::string& typeAndValue) {  // row 1's reward type and value
        std::string t = good;
        const size_t from = t.find("\"reward_type\": "), to = t.find(", \"active_day\"", from);
        return t.replace(from, to - from, typeAndValue);
    };
    // Cuts just after the n-th closing brace and closes the array, so the result is valid JSON
    // whose sole difference is the row count.
    auto firstRows = [&](int n) {
        std::string t = good;
        size_t at = 0;
        for (int i = 0; i < n; ++i) at = t.find('}', at) + 1;
        return t.substr(0, at) + "]";
    };
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: no table file
        const char* why;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "is missing"},
        {"not JSON", "[{\"id\": 1,", "not JSON"},
        {"not an array", "{\"id\": 1}", "not an array"},
        {"58 rows", firstRows(58), "has 58 rows, needs at least 59"},
        {"bad number", replaced("\"day_limit\": 0", "\"day_limit\": \"many\""), "row 1 \"day_limit\" is not a whole number"},
        {"missing key", replaced(", \"active_day\": 1}", "}"), "row 1 \"active_day\" is missing"},
        {"out of place", replaced("{\"id\": 2,", "{\"id\": 3,"), "row 2 has id 3, expected 2"},
        {"too many coins", firstPrize("\"reward_type\": 2, \"value\": 1e30"),
         "row 1 \"value\" 1e+30 is not a coin count from 0 to 2147483647"},
        {"negative cash", firstPrize("\"reward_type\": 1, \"value\": -0.01"),
         "row 1 \"value\" -0.01 is not an amount of 0 or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        if (c.text) WriteTableText(*c.text); else RemoveTable();
        log.Clear();
        Restart();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "lucky-draw table DaruDeze_LuckyDraw: "));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.why));
        // One bad row rejects the whole table: no rows are kept, even if the other 58 are good.
        EXPECT_FALSE(JsonDataMgr::IsRewardPoolReady());
        EXPECT_TRUE(JsonDataMgr::s_RewardPoolList.empty());
        // The day still runs; every game refuses to play.
        EXPECT_EQ(store.GetInt(KeyDef::LD_LOGIN_DAYS), 1);
        EXPECT_TRUE(Ctrl().ggkRewardList.empty());
        EXPECT_FALSE(Ctrl().IsHasGGkAmount());
        EXPECT_EQ(Ctrl().GetZZPRewardID(), -1);
        EXPECT_EQ(Ctrl().GetLHJRewardID(), -1);
        EXPECT_EQ(Ctrl().GetRandomGameType(), -1);
    }
}

TEST_F(LDDataCtrlTest, APendingPrizeWaitsOutABrokenTable) {
    Row(37) = {.day = 5, .life = 5};
    Launch();
    // Row 37 is the one row with grants, so the draw is certain and its ID is now stored as
    // pending.
    ASSERT_EQ(Ctrl().GetZZPRewardID(), 37);
    const std::string good = TableText();
    WriteTableText("[");
    Restart();
    EXPECT_EQ(Ctrl().GetZZPRewardID(), -1);
    // The refusal must not overwrite the stored prize. Were -1 saved here, the player would lose
    // the pending 37 once the table reads again.
    EXPECT_EQ(store.GetInt(KeyDef::ZZP_LAST_REWARD_ID), 37);
    WriteTableText(good);
    Restart();
    EXPECT_EQ(Ctrl().GetZZPRewardID(), 37);
}

}  // namespace
