/*
 * Checks how build settings are merged from a JSON file and environment variables, and what
 * reaches the log on the way. The loading tests write a file into a fresh temporary directory, or
 * leave it out, set the overriding variables and only then call Load, since the result is fixed
 * from there on. A variable is named TILT_TOWER_ plus the key in capitals, and it wins over the
 * file. The last test loads nothing and instead holds the example file in the source tree against
 * the list of known keys.
 */
#include "platform/BuildSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Debug.h"
#include "platform/Json.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/support/TempDir.h"

using namespace platform;
using engine::LogLevel;
using platformtest::ScopedEnv;

namespace {

// Looks like a credential on purpose, to show it never reaches the log.
constexpr const char* kSecret = "SECRETVALUE0123456789";

class BuildSettingsTest : public ::testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it. Opening it also empties the file, which lets one test write several in turn.
    void WriteFile(const std::string& text) { std::ofstream(file) << text; }
    // No TILT_TOWER_ variable of the machine running the tests may leak in.
    ScopedEnv noProKey{"TILT_TOWER_PRO_KEY", nullptr};
    ScopedEnv noPolicy{"TILT_TOWER_POLICYLINK", nullptr};
    ScopedEnv noSecret{"TILT_TOWER_WINDFALL_SECRET", nullptr};
    testsupport::TempDir dir;
    // Must stay below dir, because members are built in order of declaration and this path is made
    // from it.
    std::filesystem::path file = BuildSettings::DefaultFile(dir.path());
    engine::LogCapture log;
};

TEST_F(BuildSettingsTest, ReadsTheFileAndLogsNothing) {
    WriteFile(std::string(R"({"PRO_KEY": "P1", "policyLink": "https://example.com/policy", "WINDFALL_SECRET": ")") +
              kSecret + "\"}");
    const BuildSettings settings = BuildSettings::Load(file);
    EXPECT_EQ(settings.Get("PRO_KEY"), "P1");
    EXPECT_EQ(settings.Get("policyLink"), "https://example.com/policy");
    EXPECT_EQ(settings.Get("WINDFALL_SECRET"), kSecret);
    // An absent key reads as an empty string; Has tells whether it is there.
    EXPECT_EQ(settings.Get("AD_SDK_KEY"), "");
    EXPECT_FALSE(settings.Has("AD_SDK_KEY"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BuildSettingsTest, TheEnvironmentOverridesTheFile) {
    WriteFile(R"({"PRO_KEY": "from-file", "ACCESS_KEY": "kept", "EXTRA_ID": "x"})");
    ScopedEnv proKey("TILT_TOWER_PRO_KEY", "from-env");
    // policyLink is not in the file at all, so the variable has to supply the key as well as the
    // value, in its original mixed case.
    ScopedEnv policy("TILT_TOWER_POLICYLINK", "https://example.com/env");
    ScopedEnv extra("TILT_TOWER_EXTRA_ID", "y");
    const BuildSettings settings = BuildSettings::Load(file);
    EXPECT_EQ(settings.Get("PRO_KEY"), "from-env");
    EXPECT_EQ(settings.Get("policyLink"), "https://example.com/env");
    EXPECT_EQ(settings.Get("ACCESS_KEY"), "kept");
    EXPECT_EQ(settings.Get("EXTRA_ID"), "y") << "keys of the file can be overridden too";
}

// The file is never written here, so the variables are the only source.
TEST_F(BuildSettingsTest, AMissingFileIsNoError) {
    ScopedEnv proKey("TILT_TOWER_PRO_KEY", "from-env");
    const BuildSettings settings = BuildSettings::Load(file);
    EXPECT_EQ(settings.Get("PRO_KEY"), "from-env");
    EXPECT_EQ(settings.Get("ACCESS_KEY"), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BuildSettingsTest, ABadFileGivesOneWarningNamingThePathButNoValue) {
    // Two texts are broken JSON, and two parse but have the wrong shape: an array at the top, and
    // a number where a string belongs.
    const std::string bad[] = {
        std::string(R"({"WINDFALL_SECRET": ")") + kSecret + "\" \"PRO_KEY\": 1}",  // a comma missing
        std::string(R"({"WINDFALL_SECRET": ")") + kSecret,                         // cut short
        std::string(R"(["WINDFALL_SECRET", ")") + kSecret + "\"]",                 // not an object
        std::string(R"({"WINDFALL_SECRET": ")") + kSecret + R"(", "APP_ID": 1234567890})",  // not a string
    };
    ScopedEnv proKey("TILT_TOWER_PRO_KEY", "from-env");
    for (const std::string& text : bad) {
        WriteFile(text);
        // Emptied for each text, so that the counts below belong to one load.
        log.Clear();
        const BuildSettings settings = BuildSettings::Load(file);
        // In the last text this entry is itself well formed, yet it is dropped too: one bad value
        // discards the whole file, not just its own key.
        EXPECT_EQ(settings.Get("WINDFALL_SECRET"), "") << text;
        EXPECT_EQ(settings.Get("PRO_KEY"), "from-env") << "the environment still applies";
        const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << text;
        EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
        // A parser message that quoted the text around the error would fail here.
        EXPECT_EQ(warnings[0].find(kSecret), std::string::npos) << warnings[0];
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(BuildSettingsTest, TheExampleFileListsEveryKeyWithAnEmptyValue) {
    std::ifstream in(std::filesystem::path(TT_SOURCE_DIR) / "build-settings.example.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<JsonValue> example = ParseJson(text);
    // A file that can't be opened leaves the text empty, so this also stops the test before the
    // example is dereferenced.
    ASSERT_TRUE(example && example->IsObject());
    // Compares the full lists, so a key added to one side only fails, whichever side it is.
    EXPECT_EQ(example->Keys(), BuildSettings::KnownKeys());
    for (const std::string& key : example->Keys()) EXPECT_EQ(example->Get(key)->Text(), "") << key;
}

}  // namespace
