/*
 * Checks what the SDK wrappers, the mail helper and the A/B value manager hand to the Java bridge,
 * and what they make of its answers. Each test builds a ServicesTestEnvironment, which records
 * bridge calls and supplies the settings and the clock. Answers and settings are put in place
 * first, then the code is called, time is run forward where the work is delayed, and the recorded
 * calls are compared last. The record grows until it is cleared or the environment restarts, so a
 * count covers everything since then.
 */
#include <gtest/gtest.h>

#include "common/CompanySDKInterfaces.h"
#include "common/GlobalConfig.h"
#include "platform/Platform.h"
#include "services/ABTestManager.h"
#include "services/CompanySDK.h"
#include "services/KX4Util.h"
#include "tests/support/ServicesTestEnvironment.h"

using platform::JavaValue;
using testsupport::ServicesTestEnvironment;

namespace {

using Args = std::vector<JavaValue>;

TEST(CompanySDKInterfacesTest, EachUploadSendsItsFieldsInWireOrder) {
    ServicesTestEnvironment env;
    struct Case {
        std::function<void()> send;
        std::string method;
        Args args;
    };
    const Case cases[] = {
        // 103 ignores its function id for ID_103 and sends tabId before entrance.
        {[] { CompanySDKInterfaces::Statistics::Upload103Statistics(1962, "op", "obj", "ent", "tab"); },
         "upload103Statistics", Args{int32_t{2340}, "op", "obj", "tab", "ent"}},
        {[] { CompanySDKInterfaces::Statistics::Upload105Statistics(598, "op", "obj", "ent", "tab", "rel", "ad"); },
         "upload105Statistics", Args{int32_t{598}, "op", "obj", "ent", "tab", "rel", "ad"}},
        {[] { CompanySDKInterfaces::Statistics::Upload19Statistics(true, "200"); }, "upload19Statistics",
         Args{true, "200"}},
        {[] { CompanySDKInterfaces::BuySDK::AFStaitistic("", "", "next_day"); }, "afStaitistic",
         Args{"", "", "next_day"}},
        {[] { CompanySDKInterfaces::ABTest::Fectch("ABTestManager", "OnFetchFinish", {724}, 3, "ch"); }, "fectch",
         Args{"ABTestManager", "OnFetchFinish", JavaValue::IntArray{724}, int32_t{3}, "ch"}},
    };
    for (const Case& c : cases) {
        // Without the clear, the second case would find two calls and calls()[0] would still be
        // the first case's.
        env.bridge().Clear();
        c.send();
        ASSERT_EQ(env.bridge().calls().size(), 1u) << c.method;
        EXPECT_EQ(env.bridge().calls()[0].method, c.method);
        EXPECT_EQ(env.bridge().calls()[0].args, c.args) << c.method;
    }
    // Ties the literal 2340 in the first case to the constant, so a changed constant fails here
    // too.
    EXPECT_EQ(GlobalConfig::ID_103, 2340);
}

TEST(CompanySDKInterfacesTest, AMissingUserTypeReadsAsTheFailureValue) {
    ServicesTestEnvironment env;
    // An empty JavaValue is the bridge's "no answer"; it has to read as -1, while a real 3 passes
    // through unchanged.
    env.bridge().Answer("getUserType", JavaValue());
    EXPECT_EQ(CompanySDKInterfaces::BuySDK::GetUserType(), -1);
    env.bridge().Answer("getUserType", JavaValue(int32_t{3}));
    EXPECT_EQ(CompanySDKInterfaces::BuySDK::GetUserType(), 3);
}

TEST(KX4UtilTest, MailJoinsTheAdditionalLinesEachWithALineFeed) {
    ServicesTestEnvironment env;
    // The line feed ends each line and does not merely separate them: two lines give two feeds,
    // and no lines give an empty text.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, ""},
        {{"A", "B"}, "A\nB\n"},
        {{"a; rm -rf /", "$(x)"}, "a; rm -rf /\n$(x)\n"},  // data, passed as it is
    };
    for (const auto& [lines, joined] : cases) {
        env.bridge().Clear();
        KX4Util::sendEmailWithCustomCommonInfo("help@example.com", "Tilt Tower", lines, "suggest", "info");
        ASSERT_EQ(env.bridge().calls().size(), 1u);
        EXPECT_EQ(env.bridge().calls()[0].args, (Args{"help@example.com", "Tilt Tower", joined, "suggest", "info"}));
    }
}

// Protocol-19 uploads and the isNewUser flag they carry.
std::vector<bool> Uploads19(ServicesTestEnvironment& env) {
    std::vector<bool> out;
    for (const auto& c : env.bridge().CallsOf("upload19Statistics")) {
        // Checked here so that each caller also covers the second argument; the check is not
        // fatal, so the flag is still collected.
        EXPECT_EQ(c.args[1], JavaValue("200"));
        out.push_back(c.args[0].AsBool());
    }
    return out;
}

TEST(CompanySDKTest, FirstRunIsANewUserAndLaterRunsAreNot) {
    ServicesTestEnvironment env;
    CompanySDK::Instance()->Init(false);
    EXPECT_EQ(Uploads19(env), std::vector<bool>{true});
    // The fallback of 1 differs from the expected 0, so a key that was never written fails.
    EXPECT_EQ(env.settings().GetInt(CompanySDK::KeyIsNewUser, 1), 0);

    // Settings outlive the restart and the call record does not: the stored 0 makes the next
    // upload false, and that upload is the only one listed.
    env.Restart();
    CompanySDK::Instance()->Init(false);
    EXPECT_EQ(Uploads19(env), std::vector<bool>{false});
}

TEST(CompanySDKTest, AnOldUserWithoutTheSdkIsNotNew) {
    ServicesTestEnvironment env;
    // Nothing is stored yet, as on a first run, so the argument alone turns the flag to false.
    CompanySDK::Instance()->Init(true);
    EXPECT_EQ(Uploads19(env), std::vector<bool>{false});
}

TEST(CompanySDKTest, UploadsAtStartAndAgainOnlyAfterEightHours) {
    ServicesTestEnvironment env;
    // The last upload of an earlier run was 3 hours ago: the start uploads anyway.
    env.settings().SetInt(CompanySDK::KeyLastUpload19Time, static_cast<int>(env.clock().UnixMs() / 1000 - 3 * 3600));
    CompanySDK::Instance()->Init(false);
    // The start in whole seconds, the unit in which the upload time is stored; the eight hours
    // count from here, not from the older stamp.
    const int64_t start = env.clock().UnixMs() / 1000;
    EXPECT_EQ(Uploads19(env).size(), 1u);
    EXPECT_EQ(env.settings().GetInt(CompanySDK::KeyLastUpload19Time), start);

    env.Run(3600, 1.0f);  // checks every 60 s after the first 16: nothing due yet
    EXPECT_EQ(Uploads19(env).size(), 1u);
    // Moves the clock without running frames: 3600 + 25170 puts it 28770 s after the start. The 20
    // s run ends at 28790, still short of 28800; the 60 s run ends at 28850 and contains a check
    // that is due.
    env.clock().AdvanceSeconds(8 * 3600 - 3600 - 30);  // 30 s short of eight hours
    env.Run(20, 1.0f);
    EXPECT_EQ(Uploads19(env).size(), 1u);
    env.Run(60, 1.0f);  // the next check is past eight hours
    EXPECT_EQ(Uploads19(env).size(), 2u);
    // The second upload starts a new wait of eight hours, so ten more minutes bring no third.
    env.Run(600, 1.0f);
    EXPECT_EQ(Uploads19(env).size(), 2u);
}

// ---- A/B values ----------------------------------------------------------------------

TEST(ABTestManagerTest, FetchesThreeSecondsAfterInitWithUserTypeThenChannel) {
    ServicesTestEnvironment env;
    ABTestManager::Instance()->Init(526, 598, {724}, {{"difficulty_number", "001a"}}, nullptr);
    // The two ids go out during Init itself; only the fetch waits.
    EXPECT_EQ(env.bridge().CallsOf("init").back().args, (Args{int32_t{526}, int32_t{598}}));
    env.Run(2.9);
    EXPECT_TRUE(env.bridge().CallsOf("fectch").empty());
    // Drops the calls made by Init, so that the list below holds just the fetch and the two
    // getters whose answers it carries, in order.
    env.bridge().Clear();
    env.Run(0.2);
    EXPECT_EQ(env.bridge().Methods(), (std::vector<std::string>{"getUserType", "getChannel", "fectch"}));
    EXPECT_EQ(env.bridge().CallsOf("fectch")[0].args,
              (Args{"ABTestManager", "OnFetchFinish", JavaValue::IntArray{724}, int32_t{3}, "sandbox"}));
    EXPECT_TRUE(env.settings().HasKey(ABTestManager::KeyLastFectchTime));
}

TEST(ABTestManagerTest, AFetchCachesKnownKeysAndAFailureKeepsThem) {
    struct Case {
        const char* name;
        bool online;
        std::map<std::string, std::string> served;
        const char* cachedBefore;  // null: nothing cached
        bool callbackArg;
        std::string value;
    };
    // The third and fourth cases differ in the outcome of the fetch. Online with nothing served,
    // the cached "002b" is deleted and the default "001a" returns; offline, "002b" stays although
    // the service holds "003c".
    const Case cases[] = {
        {"nothing served gives the default", true, {}, nullptr, true, "001a"},
        {"a served value is cached", true, {{"difficulty_number", "002b"}, {"other", "x"}}, nullptr, true, "002b"},
        {"a value the fetch lacks is deleted", true, {}, "002b", true, "001a"},
        {"a failed fetch keeps the cache", false, {{"difficulty_number", "003c"}}, "002b", false, "002b"},
    };
    for (const Case& c : cases) {
        ServicesTestEnvironment env;
        env.sandbox().settings().online = c.online;
        env.sandbox().settings().abValues = c.served;
        if (c.cachedBefore) env.settings().SetString("GameKX4RemoteConfig.LocalData.difficulty_number", c.cachedBefore);
        std::vector<bool> results;
        ABTestManager* ab = ABTestManager::Instance();
        ab->Init(526, 598, {724}, {{"difficulty_number", "001a"}}, [&](bool ok) { results.push_back(ok); });
        // Read before any fetch has run: the cache answers if it has the key, otherwise the
        // default given to Init.
        EXPECT_EQ(ab->GetStringValue("difficulty_number"), c.cachedBefore ? c.cachedBefore : "001a") << c.name;
        // Five seconds cover the three-second delay and the sandbox's reply.
        env.Run(5);
        EXPECT_EQ(results, std::vector<bool>{c.callbackArg}) << c.name;
        EXPECT_EQ(ab->GetStringValue("difficulty_number"), c.value) << c.name;
        // The second case serves "other", but Init named no default for it, so it must not reach
        // the settings.
        EXPECT_FALSE(env.settings().HasKey("GameKX4RemoteConfig.LocalData.other")) << c.name;
    }
}

TEST(ABTestManagerTest, IntValuesParseTheCachedText) {
    ServicesTestEnvironment env;
    ABTestManager* ab = ABTestManager::Instance();
    // Sets the defaults directly, without Init, so no fetch is scheduled that could touch the
    // cache.
    ab->Defaults = {{"level", "3"}};
    EXPECT_EQ(ab->GetIntValue("level"), 3);
    env.settings().SetString("GameKX4RemoteConfig.LocalData.level", "12");
    EXPECT_EQ(ab->GetIntValue("level"), 12);
    // Text with a trailing letter is rejected whole: the result is 0, neither the leading 12 nor
    // the default 3.
    env.settings().SetString("GameKX4RemoteConfig.LocalData.level", "12x");
    EXPECT_EQ(ab->GetIntValue("level"), 0);
}

}  // namespace
