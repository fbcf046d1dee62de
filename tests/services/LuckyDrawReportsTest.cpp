// Lucky-draw prizes are reported to the cash-reward service at most once: in
// a frame after the one that counted them, once the sent mark alone is
// committed; a report marked as sent by a run that ended is dropped.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/MemorySettingsStore.h"
#include "services/LuckyDrawReports.h"
#include "tests/support/ServicesTestEnvironment.h"

using testsupport::ServicesTestEnvironment;

namespace {

constexpr float kFrame = 1.0f / 60;

std::vector<int> Reported(ServicesTestEnvironment& env) {
    std::vector<int> ids;
    for (const auto& call : env.bridge().CallsOf("launchEvent")) ids.push_back(call.args[0].AsInt());
    return ids;
}

TEST(LuckyDrawReportsTest, APrizeIsReportedInALaterFrameOnceItsSentMarkIsCommittedAlone) {
    ServicesTestEnvironment env;
    auto& store = dynamic_cast<platform::MemorySettingsStore&>(env.settings());
    std::optional<platform::SettingsStore::Changes> committedBeforeReport;
    env.bridge().Answer("launchEvent", [&](const auto&) {
        committedBeforeReport = store.commits().back();
        return platform::JavaValue();
    });
    LuckyDrawReports::Queue(37);
    ASSERT_TRUE(store.Commit());  // as the frame that counted it ends
    EXPECT_TRUE(Reported(env).empty()) << "not in the frame that counted it";
    env.Run(kFrame);
    ASSERT_EQ(Reported(env), (std::vector<int>{37}));
    ASSERT_TRUE(committedBeforeReport);
    EXPECT_EQ(committedBeforeReport->values,
              (std::map<std::string, std::optional<platform::SettingsValue>>{{LuckyDrawReports::kSentKey, 1}}));
    env.Run(0.5);
    EXPECT_EQ(Reported(env), (std::vector<int>{37})) << "once";
    EXPECT_TRUE(LuckyDrawReports::Waiting().empty());
    EXPECT_EQ(env.settings().GetInt(LuckyDrawReports::kSentKey), 0);
}

TEST(LuckyDrawReportsTest, ARunThatEndedDropsTheReportItMarkedAndReportsTheRest) {
    struct Case {
        const char* what;
        bool marked;
        std::vector<int> reported;
    };
    for (const Case& c : {Case{"the first was being reported", true, {38}}, Case{"none was reported yet", false, {37, 38}}}) {
        SCOPED_TRACE(c.what);
        ServicesTestEnvironment env;
        env.settings().SetString(LuckyDrawReports::kQueueKey, "37;38;");
        env.settings().SetInt(LuckyDrawReports::kSentKey, c.marked ? 1 : 0);
        LuckyDrawReports::ResumeAtStart();
        env.Run(0.5);
        EXPECT_EQ(Reported(env), c.reported);
        EXPECT_TRUE(LuckyDrawReports::Waiting().empty());
        EXPECT_EQ(env.logs().Contains(engine::LogLevel::Warning, "not reported again"), c.marked);
    }
}

}  // namespace
