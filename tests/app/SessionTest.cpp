/*
 * Opens Sessions over temporary directories and looks at their effects through the platform
 * accessors, such as platform::Settings(), which reach the session's store without being handed
 * the session. The tests cover how long the data lives, which errors refuse a session, and how the
 * clocks run. Inner scopes matter here: a session has to be destroyed before its directory is
 * opened again or checked for removal.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Session.h"
#include "platform/Platform.h"
#include "platform/StoreError.h"
#include "tests/support/TempDir.h"

namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SessionTest, KeepsSettingsAcrossRestarts) {
    testsupport::TempDir dir;
    {
        Session session({.dataDir = dir.path()});
        platform::Settings().SetInt("cur_coin_amount", 42);
    }
    // Opens the directory anew, so 42 can only come from what the first session left on disk.
    Session session({.dataDir = dir.path()});
    EXPECT_EQ(platform::Settings().GetInt("cur_coin_amount"), 42);
}

TEST(SessionTest, WithoutADataDirectoryItPlaysInATemporaryOneThatGoesWithIt) {
    std::filesystem::path used;
    {
        Session session({});
        // The path is kept outside the scope because the removal can be checked only once the
        // session is gone.
        used = session.dataDir();
        platform::Settings().SetInt("cur_coin_amount", 42);
        EXPECT_TRUE(std::filesystem::exists(used / Session::kSettingsFile));
        EXPECT_EQ(used.parent_path(), std::filesystem::temp_directory_path());
    }
    EXPECT_FALSE(std::filesystem::exists(used));
}

TEST(SessionTest, ASettingsFileThatIsNotADatabaseIsReportedAndLeftAlone) {
    testsupport::TempDir dir;
    const auto file = dir / Session::kSettingsFile;
    std::ofstream(file) << "not a database, but the player's file all the same\n";
    const std::string before = ReadAll(file);
    try {
        Session session({.dataDir = dir.path()});
        FAIL() << "opened a file that is not a database";
    } catch (const platform::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadAll(file), before);
}

TEST(SessionTest, OneSessionPerDataDirectory) {
    testsupport::TempDir dir;
    Session first({.dataDir = dir.path()});
    platform::Settings().SetInt("cur_coin_amount", 42);
    // The first session is still alive here, which is what makes the second one fail. Any
    // exception other than StoreError would fail the test.
    try {
        Session second({.dataDir = dir.path()});
        FAIL() << "two sessions on one data directory";
    } catch (const platform::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find(dir.path().string() + " is in use by another tilt-tower"), std::string::npos)
            << e.what();
    }
}

TEST(SessionTest, GameTimeClocksFollowSimulatedTime) {
    testsupport::TempDir dir;
    Session session({.dataDir = dir.path(), .clocks = Session::Clocks::GameTime});
    // Only differences are compared, so the clocks may start at any value: 600 simulated seconds
    // must show as 600,000 ms, give or take 50.
    int64_t t0 = platform::Trusted().UnixMs(), d0 = platform::Device().UnixMs();
    session.runtime().RunSeconds(600);
    EXPECT_NEAR(platform::Trusted().UnixMs() - t0, 600'000, 50);
    EXPECT_NEAR(platform::Device().UnixMs() - d0, 600'000, 50);
}

}  // namespace
