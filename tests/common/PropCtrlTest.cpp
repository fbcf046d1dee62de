// Player properties: the 22-hour day and its roll-over, the second-day mark,
// pool activation and counters, the version mark, ad and rating counters.
#include <gtest/gtest.h>

#include "common/PropCtrl.h"
#include "economy/CoinCtrl.h"
#include "platform/DateTime.h"
#include "platform/StoredValues.h"
#include "tests/support/GameTestEnvironment.h"

namespace {

using testsupport::GameTestEnvironment;

// The date has to exist on the calendar, because the optional result is dereferenced directly.
int64_t Local(int year, int month, int day, int hour, int minute = 0) {
    return *platform::TicksFromCivil({.year = year, .month = month, .day = day, .hour = hour, .minute = minute});
}

TEST(PropCtrlTest, TheFirstLaunchBeginsDayOneAndActivatesTheFirstDayPools) {
    GameTestEnvironment env;
    ASSERT_EQ(env.StartEconomy(), "");
    platform::SettingsStore& store = env.settings();
    EXPECT_EQ(store.GetInt("login_days"), 1);
    EXPECT_EQ(store.GetInt("game_version"), 2);
    EXPECT_TRUE(PropCtrl::IsSuperVersion2());
    // Both times are set at the first launch, and the reward time is the start from which the 22
    // hours are counted.
    EXPECT_EQ(platform::ReadTicks(store, "last_reward_Time"), env.now());
    EXPECT_EQ(platform::ReadTicks(store, "last_loginTime"), env.now());
    EXPECT_FALSE(PropCtrl::s_SecondDay);
    // The shipped pools with active day 1, in table order.
    EXPECT_EQ(PropCtrl::s_ActiveRewardPool, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11}));
    // Each number is followed by a semicolon, the last one included.
    EXPECT_EQ(store.GetString("s_ActiveRewardPool"), "1;2;3;4;6;7;8;9;10;11;");
    EXPECT_EQ(env.saveCount(), 1);  // the day check flushes
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Info, "time now = 3/2/2026 10:00 AM"));
    // With nothing stored, the last reward time reads as year 1. More than 22 hours have therefore
    // passed and the first launch begins a day, which takes the login days from 0 to 1.
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Info, "reward time now = 1/1/0001 12:00 AM"));
}

TEST(PropCtrlTest, TheVersionMarkIsWrittenOnceFromTheLoginDays) {
    struct Case {
        int loginDays;       // -1: absent
        int storedMark;      // 0: absent
        int mark;
        bool superVersion2;
    };
    // Without a stored mark the login days decide: none gives mark 2, five give mark 1. A stored
    // mark wins over them, as the last two cases show: 2 stays 2 after five days, and 1 stays 1
    // with none.
    for (const Case& c : {Case{-1, 0, 2, true}, Case{5, 0, 1, false}, Case{5, 2, 2, true}, Case{0, 1, 1, false}}) {
        GameTestEnvironment env;
        if (c.loginDays >= 0) env.settings().SetInt("login_days", c.loginDays);
        if (c.storedMark) env.settings().SetInt("game_version", c.storedMark);
        ASSERT_EQ(env.StartEconomy(), "");
        EXPECT_EQ(env.settings().GetInt("game_version"), c.mark) << c.loginDays << " " << c.storedMark;
        EXPECT_EQ(PropCtrl::IsSuperVersion2(), c.superVersion2);
    }
}

// Drives one player through several days. StartAt comes first, since it starts the economy;
// CheckAt then moves the clock and runs the day check, as often as needed.
class DayTest : public ::testing::Test {
protected:
    void StartAt(int64_t localTicks) {
        env.clock().SetNowTicks(localTicks);
        ASSERT_EQ(env.StartEconomy(), "");
    }
    void CheckAt(int64_t localTicks) {
        env.clock().SetNowTicks(localTicks);
        PropCtrl::CheckRefreshDay();
    }
    GameTestEnvironment env;
};

TEST(DayRuleTest, ANewDayBeginsTwentyTwoHoursAfterTheLastOne) {
    struct Case {
        int hours, minutes;
        int loginDays;
    };
    // The limit is inclusive: at 21:59 it is still day one, at exactly 22:00 day two begins.
    for (const Case& c : {Case{21, 59, 1}, Case{22, 0, 2}}) {
        GameTestEnvironment fresh;
        const int64_t start = Local(2026, 3, 2, 8);
        fresh.clock().SetNowTicks(start);
        ASSERT_EQ(fresh.StartEconomy(), "");
        // Starting the economy runs a day check of its own, whose lines must not be taken for
        // those of the check below.
        fresh.ClearLogs();
        fresh.clock().SetNowTicks(start + c.hours * platform::kTicksPerHour + c.minutes * platform::kTicksPerMinute);
        PropCtrl::CheckRefreshDay();
        EXPECT_EQ(PropCtrl::s_LoginDays, c.loginDays) << c.hours << ":" << c.minutes;
        EXPECT_EQ(fresh.settings().GetInt("login_days"), c.loginDays);
        const bool newDay = c.loginDays == 2;
        EXPECT_EQ(fresh.logs().Contains(engine::LogLevel::Info, "not Windfall new Day"), !newDay);
        // The day's start moves only when a new day begins, while the login time follows every
        // check. If both moved, a player who looks in often would never reach 22 hours.
        EXPECT_EQ(platform::ReadTicks(fresh.settings(), "last_reward_Time"), newDay ? fresh.now() : start);
        EXPECT_EQ(platform::ReadTicks(fresh.settings(), "last_loginTime"), fresh.now());
    }
}

TEST(DayRuleTest, TheSecondDayMarkNeedsDayTwoOnTheNextCalendarDate) {
    struct Case {
        const char* what;
        int64_t first, second;
        bool secondDay;
    };
    // Every pair lies at least 22 hours apart, 23:00 to 21:30 being 22.5, so login day two begins
    // in each row and the calendar dates alone decide the mark.
    const Case cases[] = {
        {"23:00, then 21:30 the next evening", Local(2026, 3, 2, 23), Local(2026, 3, 3, 21, 30), true},
        {"two calendar days later", Local(2026, 3, 2, 23), Local(2026, 3, 4, 21, 30), false},
        {"31 December, then 1 January", Local(2025, 12, 31, 23), Local(2026, 1, 1, 21, 30), true},
        {"28 February, then 1 March", Local(2026, 2, 28, 23), Local(2026, 3, 1, 21, 30), true},
        {"22.5 hours later on the same date", Local(2026, 3, 2, 0, 30), Local(2026, 3, 2, 23), false},
    };
    for (const Case& c : cases) {
        GameTestEnvironment fresh;
        fresh.clock().SetNowTicks(c.first);
        ASSERT_EQ(fresh.StartEconomy(), "");
        EXPECT_FALSE(PropCtrl::s_SecondDay);
        fresh.clock().SetNowTicks(c.second);
        PropCtrl::CheckRefreshDay();
        // Holds for every row, so a missing mark cannot be explained by the day not having begun.
        EXPECT_EQ(PropCtrl::s_LoginDays, 2) << c.what;
        EXPECT_EQ(PropCtrl::s_SecondDay, c.secondDay) << c.what;
        // The next check the same day clears it.
        fresh.clock().AdvanceSeconds(60);
        PropCtrl::CheckRefreshDay();
        EXPECT_FALSE(PropCtrl::s_SecondDay) << c.what;
    }
}

TEST_F(DayTest, ANewDayZeroesTodayKeepsLifetimeAndActivatesTheDaysPools) {
    StartAt(Local(2026, 3, 2, 10));
    PropCtrl::GetRewardID(1);
    PropCtrl::GetRewardID(1);
    PropCtrl::GetRewardID(18);
    PropCtrl::GetRewardID(19);  // no such counters: ignored
    const int saves = env.saveCount();
    PropCtrl::OnShowRatingPanel();
    EXPECT_EQ(env.saveCount(), saves + 1);
    // Pool IDs start at 1 and the list at 0, so pool 1 is counted at index 0, while the settings
    // key carries the ID itself.
    EXPECT_EQ(PropCtrl::s_TodayRewardPoolCount[0], 2);
    EXPECT_EQ(env.settings().GetInt("today_reward_pool_count_18"), 1);
    EXPECT_EQ(env.settings().GetInt("life_reward_pool_count_1"), 2);
    EXPECT_EQ(env.settings().GetInt("rating_show_count"), 1);

    // Ten hours after the start, so no day begins and the day's start stays at 10:00.
    CheckAt(Local(2026, 3, 2, 20));  // same day: the rating count is read back
    EXPECT_EQ(PropCtrl::s_RatingShowCount, 1);

    // Exactly 22 hours after 10:00 the day before. Counted from the check at 20:00 it would be
    // only 12, so this also shows that a check within the day does not move the start.
    CheckAt(Local(2026, 3, 3, 8));
    EXPECT_EQ(PropCtrl::s_TodayRewardPoolCount, std::vector<int>(18, 0));
    // The default of -1 tells a counter stored as zero from one that is not stored.
    EXPECT_EQ(env.settings().GetInt("today_reward_pool_count_1", -1), 0);
    EXPECT_EQ(PropCtrl::s_LifeRewardPoolCount[0], 2);
    EXPECT_EQ(PropCtrl::s_LifeRewardPoolCount[17], 1);
    EXPECT_EQ(PropCtrl::s_RatingShowCount, 0);
    // Newly active pools go behind those already active, so 5 comes after 11 and not in its
    // numeric place.
    EXPECT_EQ(PropCtrl::s_ActiveRewardPool, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 5, 12, 13, 14, 15}));

    CheckAt(Local(2026, 3, 10, 8));  // away for a week: the next login day, not seven later
    EXPECT_EQ(PropCtrl::s_LoginDays, 3);
    EXPECT_EQ(PropCtrl::s_ActiveRewardPool.size(), 18u);

    // The counters are restored from the store at the next launch.
    PropCtrl::GetRewardID(7);
    // The clock stands still across the restart, so no new day begins and today's counters must
    // come back instead of being zeroed.
    env.Restart();
    ASSERT_EQ(env.StartEconomy(), "");
    EXPECT_EQ(PropCtrl::s_TodayRewardPoolCount[6], 1);
    EXPECT_EQ(PropCtrl::s_LifeRewardPoolCount[0], 2);
    EXPECT_EQ(PropCtrl::s_LoginDays, 3);
}

TEST_F(DayTest, ADamagedStoredTimeReadsAsNeverWithAWarningNamingTheKey) {
    StartAt(Local(2026, 3, 2, 10));
    // Damages the time and the pool list together, so that one check has to get over both.
    env.settings().SetString("last_reward_Time", "yesterday");
    env.settings().SetString("s_ActiveRewardPool", "1;x;");
    // Only an hour after the start, so an undamaged time would not begin a new day here.
    CheckAt(Local(2026, 3, 2, 11));
    EXPECT_EQ(PropCtrl::s_LoginDays, 2);  // the day start reads as year 1
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Warning, "last_reward_Time"));
    // The damaged list counts as empty, so pool 5 is placed among the others; appended to an
    // intact list it would come last.
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Warning, "s_ActiveRewardPool"));
    // The list is rebuilt in table order for login day 2.
    EXPECT_EQ(env.settings().GetString("s_ActiveRewardPool"), "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;");
}

TEST(PropCtrlTest, TheFifteenthAdOnDayOneAndTheFortyFifthEverSendEvents) {
    struct Case {
        int watchedBefore, loginDays;
        std::vector<std::string> events;
    };
    // The count after the call decides: 14 + 1 = 15 sends its event on day one only, 44 + 1 = 45
    // on any day, and 45 + 1 = 46 sends nothing.
    for (const Case& c : {Case{14, 1, {"rudid_ad_15"}}, Case{14, 2, {}}, Case{13, 1, {}}, Case{44, 1, {"rudid_ad_45"}},
                          Case{44, 3, {"rudid_ad_45"}}, Case{45, 1, {}}}) {
        GameTestEnvironment fresh;
        fresh.settings().SetInt("ad_play_counts", c.watchedBefore);
        // The economy is not started in this test, and the login days are static, so each pass has
        // to set them itself.
        PropCtrl::s_LoginDays = c.loginDays;
        PropCtrl::AddPlayAdCounts();
        EXPECT_EQ(fresh.AttributionEvents(), c.events) << c.watchedBefore << " on day " << c.loginDays;
        EXPECT_EQ(fresh.settings().GetInt("ad_play_counts"), c.watchedBefore + 1);
        EXPECT_EQ(fresh.saveCount(), 1);
    }
}

TEST(PropCtrlListTest, ListsAreSemicolonTextAndDamagedOnesReadEmpty) {
    GameTestEnvironment env;
    PropCtrl::SaveList("k", {3, 5});
    EXPECT_EQ(env.settings().GetString("k"), "3;5;");
    PropCtrl::SaveList("k", {});
    EXPECT_EQ(env.settings().GetString("k", "absent"), "");
    // An empty field between two semicolons is skipped without a warning and does not count as
    // damage.
    env.settings().SetString("k", "1;;2;");
    EXPECT_EQ(PropCtrl::GetList("k"), (std::vector<int>{1, 2}));
    EXPECT_TRUE(PropCtrl::GetList("absent").empty());
    EXPECT_TRUE(env.logs().Texts(engine::LogLevel::Warning).empty());
    env.settings().SetString("k", "1;two;");
    // One unreadable field discards the whole list, so the valid 1 before it is lost as well.
    EXPECT_TRUE(PropCtrl::GetList("k").empty());
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Warning, "settings key k"));
}

}  // namespace
