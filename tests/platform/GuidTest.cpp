/*
 * Checks the shape of the GUIDs that NewGuid makes and that they come from the engine's seeded
 * random source, so a seeded run can be repeated.
 */
#include "platform/Guid.h"

#include <gtest/gtest.h>

#include "engine/Random.h"

namespace {

TEST(GuidTest, IsLowerCaseHexInGroupsWithVersion4AndTheStandardVariant) {
    for (int i = 0; i < 200; ++i) {
        const std::string guid = platform::NewGuid();
        ASSERT_EQ(guid.size(), 36u);
        for (size_t k = 0; k < guid.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23)
                ASSERT_EQ(guid[k], '-') << guid;
            else
                ASSERT_TRUE((guid[k] >= '0' && guid[k] <= '9') || (guid[k] >= 'a' && guid[k] <= 'f')) << guid;
        }
        // Index 14 opens the third group and holds the version digit. Index 19 opens the fourth,
        // whose top two bits are fixed at 10, leaving 8, 9, a or b.
        EXPECT_EQ(guid[14], '4') << guid;
        EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos) << guid;
    }
}

TEST(GuidTest, ASeededRunMakesTheSameGuids) {
    engine::Random::Seed(42);
    const std::string first = platform::NewGuid(), second = platform::NewGuid();
    EXPECT_NE(first, second);
    engine::Random::Seed(42);
    EXPECT_EQ(platform::NewGuid(), first);
    EXPECT_EQ(platform::NewGuid(), second);
}

}  // namespace
