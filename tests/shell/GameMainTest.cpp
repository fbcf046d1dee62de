/*
 * Starts the game in a ServicesTestEnvironment and checks what it leaves outside itself: the Java
 * calls recorded by the bridge, the stored settings, the log lines and a few statics. Tests that
 * need special conditions write the stored or sandbox settings before LoadMain, because start-up
 * reads them, and then let time pass with Run. Clearing the bridge between steps limits the next
 * expectation to later calls. Table-driven tests build an environment for each case, so no case
 * sees another's settings or calls. The last test covers the Loading component on its own, without
 * LoadMain.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/GameFlags.h"
#include "common/PropCtrl.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/DateTime.h"
#include "shell/GameMain.h"
#include "shell/Loading.h"
#include "tests/support/ServicesTestEnvironment.h"

using platform::JavaValue;
using testsupport::ServicesTestEnvironment;

namespace {

// The protocol-103 events sent: operation code and statistics object.
std::vector<std::pair<std::string, std::string>> Events103(ServicesTestEnvironment& env) {
    std::vector<std::pair<std::string, std::string>> out;
    // Argument 0 is a numeric id, so the operation code sits at 1 and the statistics object at 2.
    // The tab id and entrance behind them are dropped.
    for (const auto& c : env.bridge().CallsOf("upload103Statistics"))
        out.push_back({c.args[1].AsString(), c.args[2].AsString()});
    return out;
}

// A name without a dot comes back whole: rfind gives npos, and npos + 1 wraps round to 0.
std::string Short(const std::string& className) { return className.substr(className.rfind('.') + 1); }

TEST(GameMainTest, StartsUpInTheFixedOrder) {
    ServicesTestEnvironment env;
    env.LoadMain();
    std::vector<std::string> calls;
    // The whole list is compared, so an added, missing or swapped call fails the test, not only a
    // wrong name.
    for (const auto& c : env.bridge().calls()) calls.push_back(Short(c.className) + "." + c.method);
    const std::vector<std::string> expected = {
        "KX4StatisticsManager.init",
        "KX4StatisticsManager.upload19Statistics",
        "KX4BuySDKManager.init",
        "KX4BuySDKManager.getUserType",
        "KX4WindfallSDK.init",
        "KX4BuySDKManager.getChannel",
        "KX4BuySDKManager.getUserType",
        "KX4BuySDKManager.getUserType",
        "KX4StatisticsManager.upload103Statistics",  // push_enter
        "KX4StatisticsManager.upload103Statistics",  // push_coins_get
        "KX4ABTestManager.enableLog",
        "KX4ABTestManager.init",
    };
    EXPECT_EQ(calls, expected);
    // CallsOf matches the method name in whatever class, so the index follows the call order
    // above: 0 is the statistics manager, 1 the buy SDK, 2 the windfall SDK and 3 the A/B manager.
    // Moving an init call shifts these indexes.
    EXPECT_EQ(env.bridge().CallsOf("init")[1].args,
              (std::vector<JavaValue>{int32_t{2338}, "526", ServicesTestEnvironment::kProKey,
                                      ServicesTestEnvironment::kAccessKey, false}));
    EXPECT_EQ(env.bridge().CallsOf("init")[2].args,
              (std::vector<JavaValue>{"526", "518", int32_t{598}, int32_t{3}, ServicesTestEnvironment::kWindfallKey,
                                      ServicesTestEnvironment::kWindfallSecret, false, false,
                                      ServicesTestEnvironment::kWindfallKey,
                                      ServicesTestEnvironment::kWindfallSecret}));
    EXPECT_EQ(Events103(env), (std::vector<std::pair<std::string, std::string>>{{"push_enter", "0"},
                                                                                {"push_coins_get", "4"}}));
    ASSERT_NE(engine::GameObject::Find("adctrl"), nullptr);

    // The frames after: the ad SDK starts, the cash service is asked, the A/B fetch goes out.
    env.bridge().Clear();
    env.Run(4);
    // The getters named here are left out of the comparison, so how often they are called is not
    // fixed by this test. upload105Statistics is left out too, but counted separately below.
    std::vector<std::string> later =
        env.bridge().Methods({"upload105Statistics", "GetCash", "GetCoin", "getCountry", "GetCurrencyFlag",
                              "getDollarCurrencyRate", "getScale", "getLocalCurrency"});
    // The money panel asks whether the service is ready on each of its two replies.
    EXPECT_EQ(later, (std::vector<std::string>{"UpdateUserInfo", "updateCurrencyInfo", "isSDKReady", "isSDKReady",
                                               "getUserType", "getChannel", "fectch", "containsKey"}));
    EXPECT_EQ(env.bridge().CallsOf("upload105Statistics").size(), 4u);  // two requests, two loads
}

TEST(GameMainTest, ATableThatCannotBeReadStopsStartUpWithItsMessage) {
    ServicesTestEnvironment env;
    // The comma after the last member makes this invalid JSON, so the table exists but cannot be
    // parsed.
    env.WriteTable("DaruDeze_Fruit", "[{\"id\": 1,}]");
    env.LoadMain();
    EXPECT_NE(GameMain::StartupError().find("DaruDeze_Fruit"), std::string::npos) << GameMain::StartupError();
    EXPECT_TRUE(env.bridge().calls().empty()) << "nothing past the tables starts";
    // A game that does start stands at login day 1, as the day-check test shows, so 0 means the
    // login count was never reached.
    EXPECT_EQ(PropCtrl::s_LoginDays, 0);
}

TEST(GameMainTest, ASecondCopyDestroysItselfAndStartsNothing) {
    ServicesTestEnvironment env;
    env.LoadMain();
    GameMain* first = GameMain::s_Instance;
    // Lets the first copy's opening frames pass before the bridge is cleared, so calls recorded
    // afterwards belong to the time after the reload.
    env.Run(0.1);
    env.bridge().Clear();
    env.runtime().LoadSceneNow("Main");  // back from another scene
    env.Run(0.1);
    EXPECT_EQ(GameMain::s_Instance, first);
    EXPECT_EQ(engine::FindObjectOfType<GameMain>(true), first);
    // Start-up sends both of these, as the fixed-order test shows, so their absence means the
    // second copy did not run it.
    EXPECT_TRUE(env.bridge().CallsOf("upload19Statistics").empty());
    EXPECT_TRUE(env.bridge().CallsOf("upload103Statistics").empty());
}

TEST(GameMainTest, TheUserTypeDecidesTheMoneyUserWithinTheChannelPoll) {
    struct Case {
        const char* name;
        int atStart;
        int later;           // the user type from `changeAfter` seconds on
        double changeAfter;
        bool moneyUser;
    };
    // Types 3 and 5 count as money users, 8 and -1 as common ones. The last two cases bracket the
    // end of the poll: a change at 49.9 seconds is still picked up and one at 51 is not, so the
    // last check falls between them.
    const Case cases[] = {
        {"3 at start", 3, 3, 0, true},
        {"8 stays common", 8, 8, 0, false},
        {"-1 stays common", -1, -1, 0, false},
        {"8 turning 3 within the poll", 8, 3, 20, true},
        {"-1 turning 5 just before the last poll", -1, 5, 49.9, true},
        {"8 turning 3 after the poll", 8, 3, 51, false},
    };
    for (const Case& c : cases) {
        ServicesTestEnvironment env;
        env.sandbox().settings().userType = c.atStart;
        env.LoadMain();
        // The decision made during start-up follows the type at that moment; the later type can
        // only matter through the poll.
        EXPECT_EQ(GameFlags::IsMoneyModel(), !GameFlags::IsCommonUserType(c.atStart)) << c.name;
        // Steps of 0.1 seconds keep the change close to its planned time; a coarse step could
        // carry the 49.9 case past the last poll.
        env.Run(c.changeAfter, 0.1f);
        env.sandbox().settings().userType = c.later;
        // Another 60 seconds goes beyond the end of the poll in each case, so the result read next
        // is final.
        env.Run(60, 0.1f);
        EXPECT_EQ(GameFlags::IsMoneyModel(), c.moneyUser) << c.name;
    }
}

TEST(GameMainTest, UpdateChannelDecidesAgainAfterThePoll) {
    ServicesTestEnvironment env;
    env.sandbox().settings().userType = 8;
    env.LoadMain();
    // Outlasts the poll, so the switch to type 3 below can only be noticed through UpdateChannel.
    env.Run(60, 0.5f);
    env.sandbox().settings().userType = 3;
    EXPECT_FALSE(GameFlags::IsMoneyModel());
    GameMain::s_Instance->UpdateChannel();
    EXPECT_TRUE(GameFlags::IsMoneyModel());
}

TEST(GameMainTest, TheABPlan) {
    struct Case {
        const char* name;
        int gameVersion;      // 1: played before the version mark
        // 0 means not decided yet, 1 is plan A and 2 is plan B.
        int storedPlan;
        bool online;
        std::map<std::string, std::string> served;
        int plan;
        // Whether the A/B manager is expected to send its fetch; a plan settled without it leaves
        // the count at 0.
        bool managerStarted;
    };
    // Only an undecided player past the version mark leads to a fetch. There the served text is
    // compared exactly: "001a" stores 1, while "001A" stores 2. With nothing served, or offline,
    // the result is 1, even though the offline case has "002" waiting.
    const Case cases[] = {
        {"a pre-version player is plan B without a fetch", 1, 0, true, {}, 2, false},
        {"a decided plan stays", 2, 1, true, {{"difficulty_number", "002"}}, 1, false},
        {"001a keeps plan A", 2, 0, true, {{"difficulty_number", "001a"}}, 1, true},
        {"001A differs in case: plan B", 2, 0, true, {{"difficulty_number", "001A"}}, 2, true},
        {"no value served: the default, plan A", 2, 0, true, {}, 1, true},
        {"a failed fetch: plan A", 2, 0, false, {{"difficulty_number", "002"}}, 1, true},
    };
    for (const Case& c : cases) {
        ServicesTestEnvironment env;
        env.settings().SetInt("game_version", c.gameVersion);
        env.settings().SetInt("ABplan", c.storedPlan);
        env.sandbox().settings().online = c.online;
        env.sandbox().settings().abValues = c.served;
        env.LoadMain();
        env.Run(5);
        EXPECT_EQ(env.settings().GetInt("ABplan"), c.plan) << c.name;
        EXPECT_EQ(GameFlags::IsABPlanB(), c.plan == 2) << c.name;
        // Exactly one fetch is expected, so a repeated request fails as well as a missing one.
        EXPECT_EQ(env.bridge().CallsOf("fectch").size(), c.managerStarted ? 1u : 0u) << c.name;
    }
}

TEST(GameMainTest, PlanBIsReadWithDefaultOne) {
    ServicesTestEnvironment env;
    // Nothing is stored yet and LoadMain has not run, so this answer comes from the default.
    // Storing 2 then changes it at once, which shows the setting is read on each call and not kept
    // from start-up.
    EXPECT_FALSE(GameFlags::IsABPlanB());
    env.settings().SetInt("ABplan", 2);
    EXPECT_TRUE(GameFlags::IsABPlanB());
}

TEST(GameMainTest, ForegroundTimeOfAMinuteOrMoreIsReported) {
    const std::pair<double, std::vector<std::string>> cases[] = {
        {59, {}},
        {60, {"1"}},
        {119, {"1"}},
        {121, {"2"}},
    };
    // The report is in whole minutes with the rest dropped: 119 seconds gives "1", 121 gives "2",
    // and 59 sends nothing at all.
    for (const auto& [seconds, reported] : cases) {
        ServicesTestEnvironment env;
        env.LoadMain();
        env.Run(0.1);
        env.runtime().SetApplicationFocus(false);  // no focus gained yet: nothing to time
        env.runtime().SetApplicationFocus(true);
        // Only the clock moves here and no frame runs, so the time between gaining and losing
        // focus is exactly the case's seconds.
        env.clock().AdvanceSeconds(seconds);
        env.bridge().Clear();
        env.runtime().SetApplicationFocus(false);
        std::vector<std::string> sent;
        for (const auto& [op, object] : Events103(env))
            if (op == "push_online") sent.push_back(object);
        EXPECT_EQ(sent, reported) << seconds;
    }
}

TEST(GameMainTest, TheFirstGrantIsReportedOnceAcrossLaunches) {
    ServicesTestEnvironment env;
    env.LoadMain();
    env.Restart();
    env.LoadMain();
    // The list holds the second launch only. push_coins_get is missing from it because
    // first_get_money was stored by the first launch and survives the restart.
    EXPECT_EQ(Events103(env), (std::vector<std::pair<std::string, std::string>>{{"push_enter", "0"}}));
    EXPECT_EQ(env.settings().GetInt("first_get_money"), 1);
}

TEST(GameMainTest, PushEnterReportsTheCashInTenthsOfADollar) {
    ServicesTestEnvironment env;
    env.settings().SetString("WindfallSDK.LocalWindfallCash", "5.95");
    env.settings().SetString("WindfallSDK.KeyLocalWindfallDollarCurrencyRate", "7");  // 0.85 dollars
    env.LoadMain();
    // 5.95 / 7 is 0.85 dollars, or 8.5 tenths, and the half is cut off, not rounded up.
    EXPECT_EQ(Events103(env).at(0), (std::pair<std::string, std::string>{"push_enter", "8"}));
}

TEST(GameMainTest, PushEnterIsExactForEveryWholeTenthAndSafeForADamagedRate) {
    struct Case {
        const char* cash;
        const char* rate;
        const char* reported;
    };
    // 4.9 at rate 7 is 0.7 dollars and must give 7; a floating-point result just below that would
    // be cut to 6. 0.35 is 3.5 tenths and gives 3. A rate of 0, -1 or infinity is treated like 1,
    // so 5 gives 50.
    const Case cases[] = {
        {"0.7", "1", "7"}, {"4.9", "7", "7"}, {"2.3", "1", "23"}, {"0.35", "1", "3"},
        {"5", "0", "50"},  {"5", "-1", "50"}, {"5", "inf", "50"},
    };
    for (const Case& c : cases) {
        ServicesTestEnvironment env;
        env.settings().SetString("WindfallSDK.LocalWindfallCash", c.cash);
        env.settings().SetString("WindfallSDK.KeyLocalWindfallDollarCurrencyRate", c.rate);
        env.LoadMain();
        EXPECT_EQ(Events103(env).at(0), (std::pair<std::string, std::string>{"push_enter", c.reported}))
            << c.cash << " at " << c.rate;
    }
}

TEST(GameMainTest, CashOutPagesOpenOnlyWhenTheServiceIsReady) {
    for (bool ready : {false, true}) {
        ServicesTestEnvironment env;
        env.sandbox().settings().ready = ready;
        env.LoadMain();
        env.Run(0.5);
        // Drops the calls made by start-up, including its own protocol-103 events, so the counts
        // below come from the two page requests alone.
        env.bridge().Clear();
        GameMain::s_Instance->OnShowWindfall();
        GameMain::s_Instance->OnShowWindfall2();
        EXPECT_EQ(env.bridge().CallsOf("openCashOut").size(), ready ? 1u : 0u);
        EXPECT_EQ(env.bridge().CallsOf("openDetail").size(), ready ? 1u : 0u);
        const auto cashout = env.bridge().CallsOf("upload103Statistics");
        // An ASSERT because cashout[0] is read next and must exist. Two pages are requested, yet
        // only one event is expected.
        ASSERT_EQ(cashout.size(), ready ? 1u : 0u);
        if (ready) {
            EXPECT_EQ(cashout[0].args, (std::vector<JavaValue>{int32_t{2340}, "rudid_cashout", "", "1", ""}));
        }
        EXPECT_EQ(env.logs().Contains(engine::LogLevel::Info, "windfall not open"), !ready);
    }
}

TEST(GameMainTest, KeysAndSecretsNeverReachALogOrTheStatistics) {
    ServicesTestEnvironment env;
    env.LoadMain();
    env.Run(10);
    std::ifstream in(env.dataDir() / "stats.jsonl");
    std::stringstream stats;
    stats << in.rdbuf();
    // A missing file would simply read as empty, and the searches below would then pass without
    // having looked at anything.
    ASSERT_FALSE(stats.str().empty());
    for (const char* secret : {ServicesTestEnvironment::kProKey, ServicesTestEnvironment::kAccessKey,
                               ServicesTestEnvironment::kWindfallKey, ServicesTestEnvironment::kWindfallSecret,
                               ServicesTestEnvironment::kAdSdkKey}) {
        for (const engine::LogLine& line : env.logs().Lines())
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        EXPECT_EQ(stats.str().find(secret), std::string::npos);
    }
}

TEST(GameMainTest, TheDayCheckRunsAtOnceAndEveryMinute) {
    ServicesTestEnvironment env;
    env.LoadMain();
    // A setting that is absent or unreadable counts as 0 ticks.
    auto lastCheck = [&] { return platform::ParseTicks(env.settings().GetString("last_loginTime")).value_or(0); };
    const int64_t start = lastCheck();
    // The first check belongs to start-up, so 59 seconds later the stored time is unchanged; the
    // next 2 seconds cross the minute. The tolerance of 1 second below leaves room for the
    // half-second frames.
    env.Run(59, 0.5f);
    EXPECT_EQ(lastCheck(), start);
    env.Run(2, 0.5f);
    EXPECT_NEAR(static_cast<double>(lastCheck() - start) / platform::kTicksPerSecond, 60, 1);
    EXPECT_EQ(PropCtrl::s_LoginDays, 1);
    // Moving the clock runs no frames, so the new day is counted only when the next minute's check
    // comes round in the run below.
    env.clock().AdvanceSeconds(22 * 3600);
    env.Run(60, 0.5f);
    EXPECT_EQ(PropCtrl::s_LoginDays, 2);
}

TEST(GameMainTest, LaunchesFromTheSecondDayReportIt) {
    using Events = std::vector<std::pair<std::string, std::string>>;
    ServicesTestEnvironment env;
    env.clock().SetNowTicks(*platform::TicksFromCivil({.year = 2026, .month = 3, .day = 1, .hour = 23}));
    env.LoadMain();
    EXPECT_EQ(Events103(env), (Events{{"push_enter", "0"}, {"push_coins_get", "4"}}));

    // 22.5 hours later, the next calendar day: login day 2.
    env.settings().SetInt("coin_user_level", 3);
    // Stored before the restart so that the second launch finds these values when it starts.
    env.settings().SetInt("user_has_pay_goods", 1);
    env.settings().SetInt("ad_play_counts", 10);
    env.Restart();
    // 23:00 plus 22.5 hours is 21:30 on the next day, so the date changes although less than 24
    // hours have passed.
    env.clock().AdvanceSeconds(22.5 * 3600);
    env.LoadMain();
    EXPECT_EQ(Events103(env), (Events{{"push_enter", "0"},
                                      {"second_day", ""},
                                      {"level_nextday", ""},
                                      {"money_nextday", ""},
                                      {"video_nextday", ""},
                                      {"next_time", ""}}));
    ASSERT_EQ(env.bridge().CallsOf("afStaitistic").size(), 1u);
    EXPECT_EQ(env.bridge().CallsOf("afStaitistic")[0].args, (std::vector<JavaValue>{"", "", "next_day"}));

    // The same day again: only the launch counts.
    env.Restart();
    // 21:30 becomes 22:30, still the same date, so the once-a-day events must not be sent again.
    env.clock().AdvanceSeconds(3600);
    env.LoadMain();
    EXPECT_EQ(Events103(env), (Events{{"push_enter", "0"}, {"next_time", ""}}));
}

TEST(LoadingTest, TheCoverStaysTwoSecondsOnTheFirstLoadOnly) {
    ServicesTestEnvironment env;
    auto cover = [] {
        engine::GameObject* go = engine::GameObject::Create("cover");
        go->AddComponent<Loading>();
        return go;
    };
    engine::GameObject* first = cover();
    // 1.9 and then 2.1 seconds in total bracket the two-second limit.
    env.Run(1.9);
    EXPECT_TRUE(first->activeSelf());
    env.Run(0.2);
    EXPECT_FALSE(first->activeSelf());
    engine::GameObject* second = cover();
    // No frame runs between creating the second cover and this check. It is already off, so the
    // memory of the first load has to live outside the component.
    EXPECT_FALSE(second->activeSelf());
}

}  // namespace
