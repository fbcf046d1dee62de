/*
 * Drives the sandbox versions of the SDK, cash service, ad network and store through the platform
 * calls and checks what comes back. Requests return at once; their answers arrive later as object
 * messages, listener events or callbacks, when the environment's Run moves time on. A test
 * therefore sets its settings and tables, makes a call, runs for a while and compares what was
 * collected. Settings and the statistics log are tested on plain files in a temporary directory,
 * and one test builds sandboxes directly to see what outlives them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "platform/StoreError.h"
#include "sandbox/CompanySdkSandbox.h"
#include "sandbox/SandboxOverlay.h"
#include "sandbox/StatsLog.h"
#include "sandbox/StoreSandbox.h"
#include "tests/support/ServicesTestEnvironment.h"

using platform::JavaValue;
using testsupport::ServicesTestEnvironment;

namespace {

constexpr const char* kCash = "com.kx4.companysdk.windfallsdk.KX4WindfallSDK";

// Collects the payloads of named messages to one object.
struct Inbox {
    // In order of arrival, so a test can compare the whole list at once.
    std::vector<std::string> payloads;
    // The object is found by name, so the name and method here must equal those passed to the
    // service as the receiver.
    explicit Inbox(const char* objectName, const char* method) {
        auto* c = engine::GameObject::Create(objectName)->AddComponent<engine::Component>();
        // The handler keeps a pointer to this Inbox. It must not be copied or moved, and no
        // message may be delivered once it is gone.
        c->OnMessage(method, [this](const std::string& p) { payloads.push_back(p); });
    }
};

// Arguments keep their types on the way, so an integer must be passed as int32_t{3} and not as
// "3"; a mismatch is refused by the method called.
JavaValue Call(const char* cls, const char* method, std::vector<JavaValue> args = {}) {
    return platform::Java().CallStatic(cls, method, args);
}

// Starts the cash service. The cash tests do this before their first request, and after writing
// any reward tables they need.
void InitCash() { Call(kCash, "init", {"526", "518", int32_t{598}, int32_t{3}, "k", "s", false, false, "k", "s"}); }

// ---- settings ------------------------------------------------------------------------

TEST(SandboxSettingsTest, ReadsTheDataDirectoryFileThenTheFlagFile) {
    testsupport::TempDir dir;
    std::ofstream(dir / "sandbox.json") << R"({"userType": 8, "channel": "fb", "adFillRate": 0.5})";
    std::ofstream(dir / "flag.json") << R"({"userType": 5, "abValues": {"difficulty_number": "002"}})";
    // The second file is laid over the first key by key: userType 8 becomes 5, while channel and
    // adFillRate, named only in the first, stay.
    sandbox::SandboxSettings s = sandbox::SandboxSettings::Load(dir / "sandbox.json", dir / "flag.json");
    EXPECT_EQ(s.userType, 5);
    EXPECT_EQ(s.channel, "fb");
    EXPECT_DOUBLE_EQ(s.adFillRate, 0.5);
    EXPECT_EQ(s.abValues.at("difficulty_number"), "002");

    // A missing data directory file is normal and gives the defaults. A missing flag file throws,
    // because it was asked for by name.
    sandbox::SandboxSettings defaults = sandbox::SandboxSettings::Load(dir / "none.json");
    EXPECT_EQ(defaults.userType, 3);
    EXPECT_THROW(sandbox::SandboxSettings::Load(dir / "none.json", dir / "missing.json"),
                 sandbox::SandboxSettingsError);
}

TEST(SandboxSettingsTest, RefusesWhatItCannotUseNamingTheKey) {
    // Pairs a text with what the error must mention: a misspelt key, wrong types, values out of
    // range, a nested key given by its path, a text that is no object, a syntax error given by its
    // line, and an unknown choice.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"userTyp": 3})", "userTyp"},
        {R"({"userType": "3"})", "userType"},
        {R"({"userType": 3.5})", "userType"},
        {R"({"adFillRate": 1.5})", "adFillRate"},
        {R"({"online": 1})", "online"},
        {R"({"dollarRate": 0})", "dollarRate"},
        {R"({"abValues": {"k": 1}})", "abValues.k"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"userType": )", "line 1"},
        {R"({"purchase": "maybe"})", "purchase"},
    };
    for (const auto& [json, named] : cases) {
        sandbox::SandboxSettings s;
        try {
            s.Apply(json, "test.json");
            // Reached only when Apply accepted the text, which is the failure here.
            ADD_FAILURE() << json;
        } catch (const sandbox::SandboxSettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << e.what();
        }
        // A refused text must leave userType at its default of 3.
        EXPECT_EQ(s.userType, 3) << json;
    }
}

// ---- statistics -----------------------------------------------------------------------

TEST(StatsLogTest, LinesReadBackAndBrokenLinesAreCounted) {
    testsupport::TempDir dir;
    sandbox::StatsLog log(dir / "stats.jsonl");
    const sandbox::StatsEvent a{.unixMs = 1767268800000, .protocol = "103", .functionId = 2340,
                                .event = "push_enter", .fields = {"push_enter", "0", "", ""}};
    // No functionId is given, and it must still be absent after reading back, not turned into 0.
    const sandbox::StatsEvent b{.unixMs = 1767268800001, .protocol = "19", .event = "protocol_19",
                                .fields = {true, "200"}};
    log.Append(a);
    log.Append(b);
    // Written through a second stream while the log is still open, so Append must already have put
    // its lines in the file. The broken line has to be counted without costing the two before it.
    std::ofstream(dir / "stats.jsonl", std::ios::app) << "{\"time\":17672688\n";  // cut off by a crash
    sandbox::StatsLog::ReadResult r = sandbox::StatsLog::Read(dir / "stats.jsonl");
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[0].ToJsonLine(), a.ToJsonLine());
    EXPECT_EQ(r.events[1].ToJsonLine(), b.ToJsonLine());
    EXPECT_FALSE(r.events[1].functionId);
    EXPECT_EQ(r.unreadableLines, 1);
    // A log that was never written reads as empty and is not an error.
    EXPECT_TRUE(sandbox::StatsLog::Read(dir / "none.jsonl").events.empty());
}

TEST(CompanySdkSandboxTest, RecordsEveryUploadAndAttributionEvent) {
    ServicesTestEnvironment env;
    using S = sandbox::CompanySdkSandbox;
    Call(S::kStatisticsClass, "upload19Statistics", {true, "200"});
    Call(S::kStatisticsClass, "upload103Statistics", {int32_t{2340}, "push_enter", "3", "tab", "ent"});
    Call(S::kStatisticsClass, "upload105Statistics", {int32_t{598}, "ad_requst", "id", "4", "", "50", ""});
    Call(S::kBuySDKClass, "afStaitistic", {"", "", "next_day"});
    // The first argument should be an integer. The call must leave no line in the log, so five
    // calls give four lines.
    Call(S::kStatisticsClass, "upload103Statistics", {"wrong", "types"});  // refused with a warning
    auto r = sandbox::StatsLog::Read(env.dataDir() / "stats.jsonl");
    std::vector<std::string> lines;
    for (auto& e : r.events) {
        // The time differs from run to run, so it is zeroed before the lines are compared as text.
        e.unixMs = 0;
        lines.push_back(e.ToJsonLine());
    }
    // funId stands outside the fields and is left out where the call has none. The last event
    // takes its name from the third argument. Booleans stay JSON booleans and empty strings are
    // kept, so the positions of the fields do not shift.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"time":0,"protocol":"19","event":"protocol_19","fields":[true,"200"]})",
                         R"({"time":0,"protocol":"103","funId":2340,"event":"push_enter","fields":["push_enter","3","tab","ent"]})",
                         R"({"time":0,"protocol":"105","funId":598,"event":"ad_requst","fields":["ad_requst","id","4","","50",""]})",
                         R"({"time":0,"protocol":"af","event":"next_day","fields":["","","next_day"]})",
                     }));
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Warning, "upload103Statistics"));
}

TEST(CompanySdkSandboxTest, MailIsALinkWithEveryPartEncoded) {
    ServicesTestEnvironment env;
    // The body is put together in another order than the arguments: the fourth, a blank line, the
    // fifth, a line break, then the third. Spaces become %20 rather than a plus sign, and the & in
    // the subject becomes %26 so that it cannot start a new parameter.
    Call(sandbox::CompanySdkSandbox::kUtilClass, "sendEmailWithCustomCommonInfo",
         {"help@example.com", "Hi & bye", "a\n", "x=1?", "$(rm -rf ~)"});
    ASSERT_EQ(engine::Application::openedURLs().size(), 1u);
    EXPECT_EQ(engine::Application::openedURLs()[0],
              "mailto:help@example.com?subject=Hi%20%26%20bye&body=x%3D1%3F%0A%0A%24%28rm%20-rf%20~%29%0Aa%0A");
}

// ---- cash service ---------------------------------------------------------------------

TEST(CashServiceSandboxTest, RepliesComeAFrameOrMoreLaterNeverInsideTheCall) {
    ServicesTestEnvironment env;
    Inbox inbox("Receiver", "Done");
    InitCash();
    Call(kCash, "UpdateUserInfo", {"Receiver", "Done"});
    EXPECT_TRUE(inbox.payloads.empty());
    env.Run(0.1);
    EXPECT_TRUE(inbox.payloads.empty());  // the reply delay is 0.2 s
    // 0.1 + 0.2 = 0.3 s have now passed, beyond the delay of 0.2 s. The payload "1" means success;
    // the failing requests further down get "0".
    env.Run(0.2);
    EXPECT_EQ(inbox.payloads, std::vector<std::string>{"1"});
}

TEST(CashServiceSandboxTest, EventsGrantWhatThePoolTablesGive) {
    ServicesTestEnvironment env;
    // The tables are in place before the service starts. This one gives reward type 1, which is
    // paid in cash, and the next gives type 2, paid in coins.
    env.WriteTable("DaruDeze_Windfall", ServicesTestEnvironment::PoolTable(1, 18, 1, "0.25"));
    env.WriteTable("DaruDeze_LuckyDraw", ServicesTestEnvironment::PoolTable(1, 59, 2, "\"100\""));
    env.sandbox().settings().dollarRate = 2;
    Inbox inbox("Receiver", "Back");
    InitCash();
    // Event 3 is answered from the first table, 20 and 59 from the second, and 60 and 0 from
    // neither, so they get "0". All five are sent before any time passes, and the replies must
    // keep the order of the calls.
    for (int id : {3, 20, 59, 60, 0}) Call(kCash, "launchEvent", {int32_t{id}, "Receiver", "Back"});
    env.Run(0.5);
    EXPECT_EQ(inbox.payloads, (std::vector<std::string>{"3,4,0.25", "20,5,100", "59,5,100", "0", "0"}));
    EXPECT_DOUBLE_EQ(env.sandbox().cashService().cash(), 0.5);  // 0.25 dollars at 2 per dollar
    // Two coin events of 100 each.
    EXPECT_EQ(env.sandbox().cashService().coin(), 200);

    // Offline: nothing granted.
    env.sandbox().settings().online = false;
    Call(kCash, "launchEvent", {int32_t{3}, "Receiver", "Back"});
    env.Run(0.5);
    EXPECT_EQ(inbox.payloads.back(), "0");
    EXPECT_DOUBLE_EQ(env.sandbox().cashService().cash(), 0.5);
}

// A table value the service cannot credit is a table error (the row grants
// nothing, with a warning naming it), and the coin balance never wraps.
TEST(CashServiceSandboxTest, ValuesItCannotCreditAreRefusedAtLoad) {
    struct Case {
        int rewardType;
        const char* value;
        // Whether the row pays. A refused row answers "0" and leaves a warning at load; a granted
        // one does neither.
        bool granted;
    };
    // Coins must fit a 32-bit integer: 2147483647 is the largest that does, and one more is
    // refused. Cash has no such limit, so 1e30 is fine there. Negative values are refused for both
    // kinds.
    const Case cases[] = {
        {2, "1e30", false}, {2, "2147483648", false}, {2, "-5", false},
        {1, "-0.5", false}, {2, "2147483647", true},  {1, "1e30", true},
    };
    for (const Case& c : cases) {
        ServicesTestEnvironment env;
        env.WriteTable("DaruDeze_Windfall", ServicesTestEnvironment::PoolTable(1, 18, c.rewardType, c.value));
        // Stands before InitCash, so that warnings about the table are caught when it is loaded.
        engine::LogCapture log;
        Inbox inbox("Receiver", "Back");
        InitCash();
        Call(kCash, "launchEvent", {int32_t{3}, "Receiver", "Back"});
        env.Run(0.5);
        ASSERT_EQ(inbox.payloads.size(), 1u) << c.value;
        EXPECT_EQ(inbox.payloads[0] != "0", c.granted) << c.value;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "DaruDeze_Windfall: row 1: value"), !c.granted) << c.value;
    }
    ServicesTestEnvironment env;
    env.WriteTable("DaruDeze_Windfall", ServicesTestEnvironment::PoolTable(1, 18, 2, "2147483647"));
    InitCash();
    // The first event fills the balance to the limit and the second would bring it to 4294967294.
    // It must stay at 2147483647. No receiver object exists here, since the balance is read
    // directly.
    for (int id : {1, 2}) Call(kCash, "launchEvent", {int32_t{id}, "Receiver", "Back"});
    env.Run(0.5);
    EXPECT_EQ(env.sandbox().cashService().coin(), 2147483647);
}

TEST(CashServiceSandboxTest, BalancesLiveInTheServicesOwnFile) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "JsonFile");
    std::ofstream(dir / "JsonFile" / "DaruDeze_Windfall.json") << ServicesTestEnvironment::PoolTable(1, 3, 1, "0.25");
    platform::Resources resources(dir.path());
    // Calls go to the bridge of the sandbox given, not to the global one, because this test makes
    // its own sandboxes.
    auto launch = [](sandbox::Sandbox& s, int id) {
        s.javaBridge().CallStatic(kCash, "init", {"526", "518", int32_t{598}, int32_t{3}, "k", "s", false, false, "k", "s"});
        s.javaBridge().CallStatic(kCash, "launchEvent", {int32_t{id}, "Receiver", "Back"});
    };
    {
        // The block ends the first sandbox before the second opens the same directory, so what the
        // second sees can only have come from the file.
        sandbox::Sandbox first({}, dir.path(), resources);
        launch(first, 2);
    }
    {
        sandbox::Sandbox second({}, dir.path(), resources);
        // No time is run in this test, so the credit must be made and saved inside launchEvent
        // itself; only the reply waits.
        EXPECT_DOUBLE_EQ(second.cashService().cash(), 0.25);
        launch(second, 3);
        EXPECT_DOUBLE_EQ(second.cashService().cash(), 0.5);
    }
    // Replaces the balance file with plain text. Opening it must throw and not start again from
    // zero.
    std::ofstream(dir / "cash-service.db", std::ios::trunc) << "not a database";
    EXPECT_THROW(sandbox::Sandbox(sandbox::SandboxSettings{}, dir.path(), resources), platform::StoreError);
}

TEST(CashServiceSandboxTest, GettersGiveSentinelsUntilTheFirstRefresh) {
    ServicesTestEnvironment env;
    InitCash();
    // -1 says that the value has not been fetched yet, which keeps it apart from a real balance of
    // 0. Cash comes as a string, coins as an integer.
    EXPECT_EQ(Call(kCash, "GetCash"), JavaValue("-1"));
    EXPECT_EQ(Call(kCash, "GetCoin"), JavaValue(int32_t{-1}));
    EXPECT_EQ(Call(kCash, "getCountry"), JavaValue("-1"));
    EXPECT_EQ(Call(kCash, "getDollarCurrencyRate"), JavaValue("-1"));
    Inbox inbox("Receiver", "Done");
    // Between them these two requests refresh the four values. The getters change only once the
    // replies are due, hence the run before the second look.
    Call(kCash, "UpdateUserInfo", {"Receiver", "Done"});
    Call(kCash, "updateCurrencyInfo", {"Receiver", "Done"});
    env.Run(0.5);
    EXPECT_EQ(Call(kCash, "GetCash"), JavaValue("0"));
    EXPECT_EQ(Call(kCash, "GetCoin"), JavaValue(int32_t{0}));
    EXPECT_EQ(Call(kCash, "getCountry"), JavaValue("US"));
    EXPECT_EQ(Call(kCash, "getDollarCurrencyRate"), JavaValue("1"));
}

TEST(CashServiceSandboxTest, NotReadyOrOfflineEveryRequestFails) {
    // One condition is broken at a time, so either alone must be enough to make the requests fail.
    for (auto [online, ready] : {std::pair{false, true}, std::pair{true, false}}) {
        ServicesTestEnvironment env;
        env.sandbox().settings().online = online;
        env.sandbox().settings().ready = ready;
        InitCash();
        Inbox inbox("Receiver", "Done");
        Call(kCash, "UpdateUserInfo", {"Receiver", "Done"});
        Call(kCash, "updateGoodsInfo", {"Receiver", "Done"});
        env.Run(0.5);
        EXPECT_EQ(inbox.payloads, (std::vector<std::string>{"0", "0"}));
        // Follows the ready setting alone: it is still true when the service is offline.
        EXPECT_EQ(Call(kCash, "isSDKReady").AsBool(), ready);
        // A failed refresh must leave the sentinel and not put a 0 in its place.
        EXPECT_EQ(Call(kCash, "GetCash"), JavaValue("-1"));
    }
}

TEST(CashServiceSandboxTest, ItsPageClosesWithTheExitNotification) {
    ServicesTestEnvironment env;
    // openCashOut takes no receiver, so the notification goes to this fixed object and method
    // name.
    Inbox inbox("WindfallSDK", "OnReceiveWindfallNotification");
    InitCash();
    Call(kCash, "openCashOut");
    env.Run(0.1);
    engine::GameObject* page = engine::GameObject::Find("SandboxCashServicePage");
    ASSERT_NE(page, nullptr);
    // The click only starts the closing; the page is gone and the notification there after the
    // next run.
    page->GetComponent<sandbox::SandboxOverlay>()->closeButton->Click();
    env.Run(0.5);
    EXPECT_EQ(engine::GameObject::Find("SandboxCashServicePage"), nullptr);
    EXPECT_EQ(inbox.payloads, std::vector<std::string>{"CSGiftExitNotificationName"});
}

// ---- ad network ------------------------------------------------------------------------

// Records the ad events in the order they arrive.
struct AdEvents : platform::AdMediationListener {
    // Entries begin with "i" for interstitial or "r" for rewarded. Unit ids are not recorded, so a
    // test tells events apart by kind and order.
    std::vector<std::string> seen;
    void OnInterstitialLoaded(const std::string&) override { seen.push_back("i loaded"); }
    // The error code goes into the entry, so a comparison of the list checks it too.
    void OnInterstitialLoadFailed(const std::string&, int code) override {
        seen.push_back("i failed " + std::to_string(code));
    }
    void OnInterstitialHidden(const std::string&) override { seen.push_back("i hidden"); }
    void OnRewardedLoaded(const std::string&) override { seen.push_back("r loaded"); }
    void OnRewardedLoadFailed(const std::string&, int code) override {
        seen.push_back("r failed " + std::to_string(code));
    }
    void OnRewardedDisplayed(const std::string&) override { seen.push_back("r displayed"); }
    void OnRewardedReceivedReward(const std::string&, const std::string&, int) override { seen.push_back("r reward"); }
    void OnRewardedHidden(const std::string&) override { seen.push_back("r hidden"); }
    void OnRewardedClicked(const std::string&) override { seen.push_back("r clicked"); }
};

class AdNetworkSandboxTest : public ::testing::Test {
protected:
    ServicesTestEnvironment env;
    AdEvents events;
    // Bound when the fixture is built, after env because env is declared above it. Keep that
    // order, since platform::Ads() is asked for at that moment.
    platform::AdMediationSdk& ads = platform::Ads();
    void SetUp() override {
        ads.SetListener(&events);
        ads.Initialize();
    }
    // The listener is a member and is destroyed before env, so it is taken off the network first.
    void TearDown() override { ads.SetListener(nullptr); }
};

TEST_F(AdNetworkSandboxTest, UnitsLoadAfterTheDelayAtTheFillRate) {
    env.sandbox().settings().adFillRate = 0;
    ads.LoadRewardedAd("r");
    // Loading takes about 2 s: nothing may have come after 1.9 s, and the answer must be there at
    // 2.1 s.
    env.Run(1.9);
    EXPECT_TRUE(events.seen.empty());
    env.Run(0.2);
    EXPECT_EQ(events.seen, std::vector<std::string>{"r failed 204"});
    // The rate can be changed between loads: 0 always fails and 1 always fills.
    env.sandbox().settings().adFillRate = 1;
    ads.LoadRewardedAd("r");
    // Readiness is kept per kind as well as per id, so both ads named "r" can be ready together.
    ads.LoadInterstitial("r");  // another kind, the same id
    env.Run(2.1);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"r failed 204", "r loaded", "i loaded"}));
    EXPECT_TRUE(ads.IsRewardedAdReady("r"));
    EXPECT_TRUE(ads.IsInterstitialReady("r"));
}

TEST_F(AdNetworkSandboxTest, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    for (bool toTheEnd : {true, false}) {
        // Both rounds use the same network, so this also shows that a unit can be loaded and shown
        // again after its ad was closed.
        events.seen.clear();
        ads.LoadRewardedAd("r");
        env.Run(2.1);
        ads.ShowRewardedAd("r");
        sandbox::SandboxOverlay* ad = env.sandbox().adNetwork().overlay();
        ASSERT_NE(ad, nullptr);
        // A rewarded ad can be closed from the start, unlike an interstitial; closing early just
        // costs the reward.
        EXPECT_TRUE(ad->closeButton->gameObject().activeSelf());
        ad->bodyButton->Click();
        // 5.1 s is past the end of the ad, 2 s is not. That is the sole difference between the
        // rounds, and it decides whether "r reward" comes before "r hidden".
        env.Run(toTheEnd ? 5.1 : 2);
        ad->closeButton->Click();
        env.Run(0.1);
        EXPECT_EQ(env.sandbox().adNetwork().overlay(), nullptr);
        // Showing uses the ad up, so the unit needs another load.
        EXPECT_FALSE(ads.IsRewardedAdReady("r"));
        const std::vector<std::string> expected =
            toTheEnd ? std::vector<std::string>{"r loaded", "r displayed", "r clicked", "r reward", "r hidden"}
                     : std::vector<std::string>{"r loaded", "r displayed", "r clicked", "r hidden"};
        EXPECT_EQ(events.seen, expected);
    }
}

TEST_F(AdNetworkSandboxTest, AnInterstitialCanBeClosedOnlyAfterItsCountdown) {
    ads.LoadInterstitial("i");
    env.Run(2.1);
    ads.ShowInterstitial("i");
    sandbox::SandboxOverlay* ad = env.sandbox().adNetwork().overlay();
    ASSERT_NE(ad, nullptr);
    // Click reports whether the press was taken. Until the countdown ends it returns false and the
    // overlay stays.
    EXPECT_FALSE(ad->closeButton->Click());
    env.Run(5.1);
    EXPECT_TRUE(ad->closeButton->Click());
    env.Run(0.1);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"i loaded", "i hidden"}));
}

// ---- store ------------------------------------------------------------------------------

TEST(StoreSandboxTest, AnswersOnceInALaterFrameAsItsSettingSays) {
    using platform::PurchaseResult;
    struct Case {
        const char* mode;
        const char* press;  // "ask": the overlay's button pressed
        // What the callback must receive, exactly once.
        PurchaseResult answer;
    };
    const Case cases[] = {{"ask", "Buy", PurchaseResult::Purchased},    {"ask", "Cancel", PurchaseResult::Cancelled},
                          {"approve", "", PurchaseResult::Purchased},  {"decline", "", PurchaseResult::Declined},
                          {"fail", "", PurchaseResult::Failed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.press);
        ServicesTestEnvironment env;
        // Set before the purchase is made, in a new environment for each case, so no overlay or
        // answer is left over from the last.
        env.sandbox().settings().purchase = c.mode;
        env.Run(0.1);
        std::vector<PurchaseResult> answers;
        platform::Purchases().Purchase({.productId = "shop_item_4", .title = "200 Nickels", .price = "$0.99"},
                                       [&](PurchaseResult r) { answers.push_back(r); });
        EXPECT_TRUE(answers.empty()) << "never inside the call";
        sandbox::SandboxOverlay* ask = env.sandbox().store().overlay();
        // An empty press marks the modes that answer by themselves and must not put up an overlay.
        if (*c.press) {
            ASSERT_NE(ask, nullptr);
            // With the close button hidden, the player has to answer through one of the two
            // buttons checked below.
            EXPECT_FALSE(ask->closeButton->gameObject().activeSelf());
            EXPECT_NE(ask->bodyText->text.find("200 Nickels"), std::string::npos);
            EXPECT_NE(ask->bodyText->text.find("$0.99"), std::string::npos);
            env.Run(1);
            EXPECT_TRUE(answers.empty()) << "the overlay waits for the player";
            ASSERT_EQ(ask->buttons.size(), 2u);
            // Button 0 buys and button 1 cancels. The answer must not come inside the click
            // either, just as it must not come inside the purchase call.
            ASSERT_TRUE(ask->buttons[std::string(c.press) == "Buy" ? 0 : 1]->Click());
            EXPECT_TRUE(answers.empty());
        } else {
            EXPECT_EQ(ask, nullptr);
        }
        // One frame at 60 a second, then a further second in which a repeated answer would show up
        // as an extra entry in the list.
        env.Run(1.0 / 60);
        env.Run(1);
        EXPECT_EQ(answers, std::vector<PurchaseResult>{c.answer});
        EXPECT_EQ(env.sandbox().store().overlay(), nullptr);
    }
}

TEST(StoreSandboxTest, APurchaseWhileTheOverlayIsUpFails) {
    ServicesTestEnvironment env;
    env.Run(0.1);
    std::vector<platform::PurchaseResult> answers;
    auto record = [&](platform::PurchaseResult r) { answers.push_back(r); };
    // The default setting asks the player, so this purchase puts up the overlay and stays
    // unanswered. The second finds it there and fails.
    platform::Purchases().Purchase({.productId = "a"}, record);
    platform::Purchases().Purchase({.productId = "b"}, record);
    env.Run(0.1);
    // The single entry belongs to the second purchase. Its failure must neither answer the first
    // nor take down its overlay.
    EXPECT_EQ(answers, std::vector<platform::PurchaseResult>{platform::PurchaseResult::Failed});
    EXPECT_NE(env.sandbox().store().overlay(), nullptr) << "the first still asks";
}

}  // namespace
