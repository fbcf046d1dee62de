// Whole objects in the settings store: what is saved loads back exactly, and
// a value that cannot be read back is deleted with a warning and gives nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/SettingsSerialize.h"
#include "engine/Debug.h"
#include "platform/Base64.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"

namespace {

// A record shaped like a board piece's: floats, ints, a kind, strings.
struct Piece {
    float x = 0, y = 0;
    // Any kind outside this range makes Read fail, even when its four bytes are well formed.
    int32_t kind = 0;  // 0..13
    std::string id;
    int64_t stamp = 0;
    bool landed = false;
    std::vector<int32_t> tags;

    void Write(BinaryWriter& out) const {
        out.Write(x);
        out.Write(y);
        out.Write(kind);
        out.Write(id);
        out.Write(stamp);
        out.Write(landed);
        out.Write(tags);
    }
    // Fields carry no names in the stream, so this order must match Write. The && chain stops at
    // the first failed read, and the range test on kind comes last because kind must have been
    // read by then.
    bool Read(BinaryReader& in) {
        return in.Read(x) && in.Read(y) && in.Read(kind) && in.Read(id) && in.Read(stamp) && in.Read(landed) &&
               in.Read(tags) && kind >= 0 && kind <= 13;
    }
    bool operator==(const Piece&) const = default;
};

using Heap = std::map<std::string, Piece>;

class SettingsSerializeTest : public ::testing::Test {
protected:
    // The platform gets a pointer to the fixture's own store, so TearDown has to uninstall it
    // before the member is destroyed.
    void SetUp() override { platform::Install({.settings = &store}); }
    void TearDown() override { platform::Uninstall(); }

    // The bytes a save of `heap` holds.
    std::vector<uint8_t> SavedBytes(const Heap& heap) {
        // A separate key keeps this helper from touching the key the tests damage.
        SettingsSerialize<Heap>::Save("probe", heap);
        return *platform::Base64Decode(store.GetString("probe"));
    }

    platform::MemorySettingsStore store;
    engine::LogCapture logs;
    // The values sit at awkward spots: a negative fraction, a tiny float, the top kind 13, a
    // negative stamp and the largest int64. Record "b" has an empty id and no tags, which gives it
    // a fixed size that the repeated-key case below counts on.
    const Heap heap{{"a", {.x = 1.5f, .y = -0.25f, .kind = 13, .id = "a", .stamp = -7, .landed = true, .tags = {1, 2}}},
                    {"b", {.x = 3e-8f, .kind = 0, .id = "", .stamp = INT64_MAX}}};
};

TEST_F(SettingsSerializeTest, WhatIsSavedLoadsBackExactly) {
    SettingsSerialize<Heap>::Save("Main_CoinSaveData", heap);
    EXPECT_EQ(SettingsSerialize<Heap>::Load("Main_CoinSaveData"), heap);
    // A saved empty map comes back as an empty map, while a key that was not saved comes back as
    // nullopt. Callers can tell the two apart, and neither logs anything.
    SettingsSerialize<Heap>::Save("empty", {});
    EXPECT_EQ(SettingsSerialize<Heap>::Load("empty"), Heap{});
    EXPECT_EQ(SettingsSerialize<std::vector<int32_t>>::Load("never saved"), std::nullopt);
    EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(SettingsSerializeTest, TheLayoutIsVersionedLittleEndianAndLengthPrefixed) {
    // The bytes are the magic "TT", version 1, a four-byte count of 1, a four-byte string length
    // of 2, then the two characters.
    SettingsSerialize<std::vector<std::string>>::Save("k", {"ab"});
    EXPECT_EQ(*platform::Base64Decode(store.GetString("k")),
              (std::vector<uint8_t>{'T', 'T', 1, 1, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'}));
    // A plain integer follows the three header bytes with no length. As 32 bits -2 is 0xFFFFFFFE,
    // so its low byte FE comes first.
    SettingsSerialize<int32_t>::Save("k", -2);
    EXPECT_EQ(*platform::Base64Decode(store.GetString("k")), (std::vector<uint8_t>{'T', 'T', 1, 0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST_F(SettingsSerializeTest, AValueThatCannotBeReadBackIsDeletedWithAWarning) {
    const std::vector<uint8_t> good = SavedBytes(heap);
    // Each case damages its own copy of the good bytes, so one change cannot leak into the next.
    auto changed = [&](auto change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return platform::Base64Encode(bytes);
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // Offsets are sums of field sizes. Three header bytes, the map count (4), the key length (4),
    // the key (1), x (4) and y (4) put the first record's kind at byte 20; kind, id and stamp then
    // put landed at 37.
    const Case cases[] = {
        {"not Base64", "not base64!"},
        {"a character outside the alphabet", [&] {
             std::string text = platform::Base64Encode(good);
             text[5] = '*';
             return text;
         }()},
        {"empty", ""},
        {"another magic", changed([](auto& b) { b[0] = 'X'; })},
        {"another version", changed([](auto& b) { b[2] = 2; })},
        {"truncated", changed([](auto& b) { b.resize(b.size() - 3); })},
        {"header only", changed([](auto& b) { b.resize(3); })},
        {"bytes left over", changed([](auto& b) { b.push_back(0); })},
        {"a count beyond the data", changed([](auto& b) { b[3] = 0xFF; })},
        {"a bool that is not 0 or 1", changed([](auto& b) {
             // The first record's `landed` byte: after key "a" and x, y, kind, id "a", stamp.
             b[3 + 4 + 4 + 1 + 4 + 4 + 4 + 4 + 1 + 8] = 2;
         })},
        {"a field the record rejects", changed([](auto& b) { b[3 + 4 + 4 + 1 + 4 + 4] = 14; })},
        {"a repeated key", changed([](auto& b) {
             // Rename the second key "b" to "a".
             const size_t second = b.size() - (4 + 4 + 4 + 4 + 8 + 1 + 4) - 1;
             // The map is written in key order, so "b" is the last record. Its value takes 29
             // bytes, and one more step back reaches the single character of its key. With two
             // keys "a" the load must fail instead of merging them.
             b[second] = 'a';
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing per case lets the check below demand exactly one warning.
        logs.Clear();
        store.SetString("Main_CoinSaveData", c.text);
        EXPECT_EQ(SettingsSerialize<Heap>::Load("Main_CoinSaveData"), std::nullopt);
        EXPECT_FALSE(store.HasKey("Main_CoinSaveData"));
        EXPECT_EQ(logs.Texts(engine::LogLevel::Warning),
                  std::vector<std::string>{"Unable to deserialize data for key, deleting: Main_CoinSaveData"});
    }
    // A value of another type is no save either.
    store.SetInt("Main_CoinSaveData", 5);
    EXPECT_EQ(SettingsSerialize<Heap>::Load("Main_CoinSaveData"), std::nullopt);
    EXPECT_FALSE(store.HasKey("Main_CoinSaveData"));
}

}  // namespace
