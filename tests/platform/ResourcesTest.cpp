/*
 * Checks how Resources finds text files below a content directory. A name is tried as given, then
 * with .json, then with .txt. A file that is not there is a quiet empty result, while a path that
 * is empty, absolute or contains `..` is refused with a warning. The last tests cover how the
 * content directory itself is found.
 */
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Debug.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/support/TempDir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Builds a fresh content tree for each test, plus one file beside it that must stay out of reach.
// The members depend on their order: `content` is built from `root`, and `resources` from
// `content`.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A directory with a .json name, to show that trying the extension does not settle for
        // something that is no file. The call also creates JsonFile, which the writes below need.
        fs::create_directories(content / "JsonFile" / "Folder.json");
        Write(content / "JsonFile" / "DaruDeze_CoinType.json", "[{\"id\": 1}]");
        Write(content / "JsonFile" / "Notes.txt", "notes");
        Write(content / "JsonFile" / "Plain", "plain");
        // With both `Both` and `Both.json` present, the text that comes back tells which name was
        // tried first.
        Write(content / "JsonFile" / "Both", "no extension");
        Write(content / "JsonFile" / "Both.json", "json");
        Write(root / "secret.txt", "outside");
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk when
    // Write returns.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

    testsupport::TempDir root;
    fs::path content = root / "content";
    Resources resources{content};
};

TEST_F(ResourcesTest, FindsTheFileAsGivenThenWithJsonThenWithTxt) {
    EXPECT_EQ(resources.LoadText("JsonFile/DaruDeze_CoinType"), "[{\"id\": 1}]");
    EXPECT_EQ(resources.LoadText("JsonFile/DaruDeze_CoinType.json"), "[{\"id\": 1}]");
    EXPECT_EQ(resources.LoadText("JsonFile/Notes"), "notes");
    EXPECT_EQ(resources.LoadText("JsonFile/Plain"), "plain");
    EXPECT_EQ(resources.LoadText("JsonFile/Both"), "no extension");
}

TEST_F(ResourcesTest, AMissingResourceIsEmptyWithoutAWarning) {
    engine::LogCapture log;
    EXPECT_FALSE(resources.LoadText("JsonFile/DaruDeze_Missing"));
    EXPECT_FALSE(resources.LoadText("JsonFile/Folder")) << "a directory is not a resource";
    EXPECT_FALSE(resources.LoadText("JsonFile"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, RefusesPathsThatCouldLeaveTheContentDirectory) {
    const std::string absolute = (root / "secret.txt").string();
    // The third path would end up inside the content directory again and is refused all the same.
    // The last has a NUL after `JsonFile/Plain`, 16 characters in all; handed on as a C string it
    // would be cut to the name of an existing file.
    for (const std::string& path : {std::string("../secret"), std::string("JsonFile/../../secret"),
                                    std::string("JsonFile/../JsonFile/Notes"), absolute, std::string(""),
                                    std::string("JsonFile/Plain\0x", 16)}) {
        // A new capture for each path, so the count of one warning belongs to that path alone.
        engine::LogCapture log;
        EXPECT_FALSE(resources.LoadText(path)) << path;
        EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u) << path;
    }
}

TEST_F(ResourcesTest, TheEnvironmentChoosesTheContentDirectory) {
    platformtest::ScopedEnv env("TILT_TOWER_CONTENT_DIR", content.c_str());
    EXPECT_EQ(Resources::FindContentDir(), content);
    // A default-constructed Resources picks its directory by the same search.
    EXPECT_EQ(Resources().LoadText("JsonFile/Notes"), "notes");
}

// Both sides are made canonical before comparing, since the search may reach the same folder
// through `..` or a symbolic link.
TEST_F(ResourcesTest, WithoutTheEnvironmentTheSourceTreesContentIsFound) {
    platformtest::ScopedEnv env("TILT_TOWER_CONTENT_DIR", nullptr);
    // From the build tree the test runs in, both the folders next to the
    // executable and the compiled-in default lead to the source tree.
    EXPECT_EQ(fs::weakly_canonical(Resources::FindContentDir()), fs::weakly_canonical(fs::path(TT_SOURCE_DIR) / "content"));
}

}  // namespace
