// What every settings store does, run against both implementations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/MemorySettingsStore.h"
#include "platform/SqliteSettingsStore.h"
#include "tests/support/TempDir.h"

using namespace platform;

namespace {

struct MemoryStoreMaker {
    std::unique_ptr<SettingsStore> Make() { return std::make_unique<MemorySettingsStore>(); }
};

struct SqliteStoreMaker {
    testsupport::TempDir dir;
    std::unique_ptr<SettingsStore> Make() { return SqliteSettingsStore::Open(dir / "settings.db"); }
};

template <class Maker>
class SettingsStoreTest : public ::testing::Test {
protected:
    Maker maker;
    std::unique_ptr<SettingsStore> store = maker.Make();
};

using Makers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
class MakerNames {
public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryStoreMaker> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(SettingsStoreTest, Makers, MakerNames);

TYPED_TEST(SettingsStoreTest, AbsentKeysGiveTheDefault) {
    SettingsStore& s = *this->store;
    EXPECT_FALSE(s.HasKey("coin"));
    EXPECT_EQ(s.GetInt("coin"), 0);
    EXPECT_EQ(s.GetInt("coin", 50), 50);
    EXPECT_EQ(s.GetFloat("cash"), 0.0f);
    EXPECT_EQ(s.GetFloat("cash", 1.5f), 1.5f);
    EXPECT_EQ(s.GetString("flag"), "");
    EXPECT_EQ(s.GetString("flag", "$"), "$");
}

TYPED_TEST(SettingsStoreTest, EachTypeRoundTrips) {
    SettingsStore& s = *this->store;
    const std::string binaryText("a\0b\xff\xfe", 5);
    s.SetInt("min", std::numeric_limits<int>::min());
    s.SetInt("max", std::numeric_limits<int>::max());
    s.SetFloat("tenth", 0.1f);
    s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    s.SetString("text", "金币 coins");
    s.SetString("empty", "");
    s.SetString("binary", binaryText);
    EXPECT_EQ(s.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(s.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(s.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(s.GetString("text"), "金币 coins");
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "default"), "");
    EXPECT_EQ(s.GetString("binary"), binaryText);
}

TYPED_TEST(SettingsStoreTest, AGetOfAnotherTypeGivesTheDefault) {
    SettingsStore& s = *this->store;
    s.SetInt("n", 7);
    s.SetString("t", "7");
    s.SetFloat("f", 7.0f);
    EXPECT_EQ(s.GetFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("n", "none"), "none");
    EXPECT_EQ(s.GetInt("t", -1), -1);
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_TRUE(s.HasKey("n"));
}

TYPED_TEST(SettingsStoreTest, ASetReplacesTheValueAndItsType) {
    SettingsStore& s = *this->store;
    s.SetInt("k", 1);
    s.SetInt("k", 2);
    EXPECT_EQ(s.GetInt("k"), 2);
    s.SetString("k", "two");
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetString("k"), "two");
}

TYPED_TEST(SettingsStoreTest, DeleteKeyAndDeleteAll) {
    SettingsStore& s = *this->store;
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetString("c", "3");
    s.DeleteKey("a");
    s.DeleteKey("never-set");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("b"), 2);
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("c"));
    s.SetInt("a", 5);
    EXPECT_EQ(s.GetInt("a"), 5);
}

TEST(MemorySettingsStoreTest, CountsSaves) {
    MemorySettingsStore store;
    store.SetInt("a", 1);
    EXPECT_EQ(store.saveCount(), 0);
    store.Save();
    store.Save();
    EXPECT_EQ(store.saveCount(), 2);
}

}  // namespace
