/*
 * Checks the process-wide table of platform services and the choice and creation of the data
 * directory. Install puts the caller's own objects behind accessors such as Settings and Trusted,
 * and Uninstall clears the table. Since that table is global, a test that installs local objects
 * uninstalls them before it ends.
 */
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/DataDir.h"
#include "platform/FakeClock.h"
#include "platform/MemorySettingsStore.h"
#include "platform/NullAdMediationSdk.h"
#include "platform/NullJavaBridge.h"
#include "platform/StoreError.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/support/TempDir.h"

using namespace platform;
using platformtest::ScopedEnv;

namespace {

TEST(PlatformTest, AccessorsReachTheInstalledServices) {
    MemorySettingsStore store;
    FakeClock trusted, device;
    Resources resources("/nowhere");
    NullJavaBridge bridge;
    NullAdMediationSdk ads;
    BuildSettings build;
    build.Set("APP_ID", "1");
    Install({.settings = &store, .trustedClock = &trusted, .deviceClock = &device, .resources = &resources,
             .javaBridge = &bridge, .adSdk = &ads, .buildSettings = &build, .dataDir = "/data"});
    // Comparing addresses proves that the accessor hands out the installed object itself and not a
    // copy.
    EXPECT_EQ(&Settings(), &store);
    EXPECT_EQ(&Trusted(), &trusted);
    EXPECT_EQ(&Device(), &device);
    EXPECT_EQ(&ContentResources(), &resources);
    EXPECT_EQ(&Java(), &bridge);
    EXPECT_EQ(&Ads(), &ads);
    EXPECT_EQ(Build().Get("APP_ID"), "1");
    EXPECT_EQ(DataDir(), "/data");
    EXPECT_EQ(Current().settings, &store);
    // Must come before the locals above are destroyed, or the table would keep pointers to dead
    // objects.
    Uninstall();
    EXPECT_EQ(Current().settings, nullptr);
}

TEST(PlatformDeathTest, AServiceThatWasNotInstalledEndsTheProcessNamingIt) {
    // In this style the child process starts the test binary afresh and runs this test up to the
    // death statement, instead of going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Uninstall();
    MemorySettingsStore store;
    Install({.settings = &store});
    EXPECT_DEATH(Trusted(), "trustedClock .*never installed");
    EXPECT_DEATH(Java(), "javaBridge");
    EXPECT_DEATH(DataDir(), "dataDir");
    Uninstall();
}

TEST(DataDirTest, FollowsXdgDataHomeElseHome) {
    {
        // The inner block ends this setting before the fallback cases below choose their own.
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(DefaultDataDir(), "/xdg/data/tilt-tower");
    }
    ScopedEnv home("HOME", "/home/player");
    // Empty and relative values fall back to HOME, as the XDG specification accepts absolute paths
    // only.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        ScopedEnv env("XDG_DATA_HOME", xdg);
        EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/tilt-tower");
    }
}

TEST(DataDirTest, CreateDataDirMakesTheFolderOrSaysWhyNot) {
    testsupport::TempDir root;
    const std::filesystem::path nested = root / "a" / "b" / "tilt-tower";
    // Missing parents are created as well, and the path comes back so that a caller can use the
    // call in place of the directory.
    EXPECT_EQ(CreateDataDir(nested), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(CreateDataDir(nested), nested) << "an existing folder is fine";

    std::ofstream(root / "file") << "x";
    try {
        CreateDataDir(root / "file");
        // Reached only if nothing was thrown; without it a silent success would pass the test.
        ADD_FAILURE() << "a file is not a data directory";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find((root / "file").string()), std::string::npos) << e.what();
    }
}

}  // namespace
