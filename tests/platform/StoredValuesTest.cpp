/*
 * Checks the helpers that keep tick counts, integer lists and bounded counts in a settings store.
 * They are run over the in-memory store while a log capture records what they report. An absent
 * key is normal and gives the default without a word, whereas a value that is present but unusable
 * gives a fallback and one warning that names its key.
 */
#include "platform/StoredValues.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "engine/Debug.h"
#include "platform/MemorySettingsStore.h"

using namespace platform;
using engine::LogLevel;

namespace {

class StoredValuesTest : public ::testing::Test {
protected:
    MemorySettingsStore store;
    engine::LogCapture log;
};

TEST_F(StoredValuesTest, TicksRoundTripAndAbsentKeysReadAsZeroSilently) {
    // The number is far beyond the range of an int, which ends at 2147483647, so it is stored as
    // decimal text.
    WriteTicks(store, "last_loginTime", 639085247990000000);
    EXPECT_EQ(store.GetString("last_loginTime"), "639085247990000000");
    EXPECT_EQ(ReadTicks(store, "last_loginTime"), 639085247990000000);
    EXPECT_EQ(ReadTicks(store, "never_written"), 0);
    EXPECT_EQ(ReadTicks(store, "never_written", 77), 77);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoredValuesTest, ListsRoundTripAndAbsentKeysReadEmptySilently) {
    WriteIntList(store, "reward_cache_list", {4, 18, 4});
    // Each number is followed by a semicolon, the last one included. Order and duplicates are
    // kept, so 4 comes back twice.
    EXPECT_EQ(store.GetString("reward_cache_list"), "4;18;4;");
    EXPECT_EQ(ReadIntList(store, "reward_cache_list"), (std::vector<int>{4, 18, 4}));
    WriteIntList(store, "empty", {});
    EXPECT_EQ(ReadIntList(store, "empty"), std::vector<int>());
    EXPECT_EQ(ReadIntList(store, "never_written"), std::vector<int>());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoredValuesTest, DamagedValuesGiveTheDefaultWithAWarningNamingTheKey) {
    // Text that merely starts with a number is refused as a whole: "12:30" must not read as 12.
    store.SetString("bad_text", "12:30");
    store.SetString("empty_text", "");
    store.SetInt("an_int", 5);
    for (const char* key : {"bad_text", "empty_text", "an_int"}) {
        // Cleared for each key, so that the count of one warning below belongs to this key alone.
        log.Clear();
        EXPECT_EQ(ReadTicks(store, key, 42), 42) << key;
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, key)) << key;
    }
    // One bad entry spoils the whole list; the result is empty and not the readable part {1, 3}.
    store.SetString("bad_list", "1;two;3;");
    for (const char* key : {"bad_list", "an_int"}) {
        log.Clear();
        EXPECT_EQ(ReadIntList(store, key), std::vector<int>()) << key;
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, key)) << key;
    }
}

TEST_F(StoredValuesTest, ACountBelowItsFloorReadsAsTheFloorWithAWarningNamingTheKey) {
    struct Case {
        const char* key;
        std::optional<int> stored;  // none: absent
        int defaultValue, floor, read;
        bool warned;
    };
    // A stored value below the floor gives the floor and not the default: -5 with default 100 and
    // floor 0 reads as 0. A value equal to the floor is valid and brings no warning, and an absent
    // key gives the default.
    const Case cases[] = {
        {"cur_coin_amount", -5, 100, 0, 0, true},
        {"coin_user_level", 0, 1, 1, 1, true},
        {"coin_user_level", -3, 1, 1, 1, true},
        {"lhj_can_play_count", std::numeric_limits<int>::min(), 0, 0, 0, true},
        {"cur_coin_amount", 0, 100, 0, 0, false},
        {"coin_user_level", 7, 1, 1, 7, false},
        {"cur_coin_amount", std::nullopt, 100, 0, 100, false},
    };
    for (const Case& c : cases) {
        // The cases share keys, so what an earlier one stored must go, above all for the case that
        // needs its key absent.
        store.DeleteAll();
        log.Clear();
        if (c.stored) store.SetInt(c.key, *c.stored);
        EXPECT_EQ(ReadIntAtLeast(store, c.key, c.defaultValue, c.floor), c.read) << c.key;
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), c.warned ? 1u : 0u) << c.key;
        if (c.warned) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.key));
        }
    }
}

}  // namespace
