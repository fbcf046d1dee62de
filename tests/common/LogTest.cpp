/*
 * Checks the exact text the log helpers write, using a capture of the engine's log, and that the
 * enabling flag silences them; one more test covers the search for a child by name.
 */
#include <gtest/gtest.h>

#include "common/Log.h"
#include "common/Tools.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace {

// The flag is static and outlives a test, so it is put back afterwards; otherwise the test that
// switches it off would silence later ones.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { saved = Log::LOG_ENABLED; }
    void TearDown() override { Log::LOG_ENABLED = saved; }
    bool saved = false;
    engine::LogCapture capture;
};

TEST_F(LogTest, WritesEachValueFollowedByABlank) {
    Log::LOG_ENABLED = true;
    Log::print("a", 1);
    Log::printc("a");
    Log::print("flag", true, 0.25, 1e-5f, static_cast<int64_t>(-7));
    Log::print();
    EXPECT_EQ(capture.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"a 1 ", "<color=#0C7325>a </color>", "flag True 0.25 1E-05 -7 ", ""}));
}

TEST_F(LogTest, WritesNothingWhenSwitchedOff) {
    Log::LOG_ENABLED = false;
    Log::print("a", 1);
    Log::printc("a");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(ToolsTest, FindsOnlyDirectChildrenByName) {
    engine::Runtime runtime;
    auto* root = engine::GameObject::Create("root");
    auto* child = engine::GameObject::Create("child", &root->transform());
    engine::GameObject::Create("grandchild", &child->transform());
    EXPECT_TRUE(Tools::doesExistInList("child", root->transform()));
    EXPECT_FALSE(Tools::doesExistInList("grandchild", root->transform()));
    // A mere beginning of a name must not match.
    EXPECT_FALSE(Tools::doesExistInList("chil", root->transform()));
}

}  // namespace
