// What every settings store does, run against both implementations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <initializer_list>
#include <memory>

#include "platform/MemorySettingsStore.h"
#include "platform/SqliteSettingsStore.h"
#include "tests/support/TempDir.h"

using namespace platform;

namespace {

struct MemoryStoreMaker {
    std::unique_ptr<SettingsStore> Make() { return std::make_unique<MemorySettingsStore>(); }
};

// The maker owns the temporary directory, so the database file has a place to live for as long as
// the maker does, and a new maker starts from an empty directory.
struct SqliteStoreMaker {
    testsupport::TempDir dir;
    std::unique_ptr<SettingsStore> Make() { return SqliteSettingsStore::Open(dir / "settings.db"); }
};

template <class Maker>
class SettingsStoreTest : public ::testing::Test {
protected:
    // The order of these two members matters. The initialiser of the store calls Make() on the
    // maker, so the maker must be built first. Destruction runs the other way, so the SQLite store
    // closes its file before the maker's temporary directory goes.
    Maker maker;
    std::unique_ptr<SettingsStore> store = maker.Make();
};

using Makers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
class MakerNames {
public:
    // GoogleTest passes the index of the type, which is ignored; the name comes from the type
    // alone, so test names stay the same if the list is reordered.
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryStoreMaker> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(SettingsStoreTest, Makers, MakerNames);

TYPED_TEST(SettingsStoreTest, AbsentKeysGiveTheDefault) {
    // The fixture is a template, so its members are found only through "this->"; a bare "store"
    // would not compile.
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
    // The length is given because the text holds a zero byte: built from the pointer alone it
    // would end after "a". The last two bytes are not valid UTF-8, so a store that treats text as
    // C strings or re-encodes it fails here.
    const std::string binaryText("a\0b\xff\xfe", 5);
    s.SetInt("min", std::numeric_limits<int>::min());
    s.SetInt("max", std::numeric_limits<int>::max());
    s.SetFloat("tenth", 0.1f);
    // The smallest positive float is lost by a store that rounds through short decimal text or
    // flushes denormals to zero.
    s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    s.SetString("text", "金币 coins");
    s.SetString("empty", "");
    s.SetString("binary", binaryText);
    EXPECT_EQ(s.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(s.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(s.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(s.GetString("text"), "金币 coins");
    // An empty string is a stored value, not an absent one. The default passed on the next read
    // differs from "", so falling back to it would show.
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "default"), "");
    EXPECT_EQ(s.GetString("binary"), binaryText);
}

TYPED_TEST(SettingsStoreTest, AGetOfAnotherTypeGivesTheDefault) {
    SettingsStore& s = *this->store;
    s.SetInt("n", 7);
    s.SetString("t", "7");
    s.SetFloat("f", 7.0f);
    // No conversion takes place between types, even where the value would fit: the int 7 does not
    // read as 7.0f, nor the text "7" as 7. The defaults differ from 7 so that a conversion cannot
    // pass unnoticed.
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
    // A key holds one value of one type. Setting the string removes the int 2, so the int read
    // falls back to -1 instead of finding the old number.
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
    // The store stays usable after DeleteAll, and a key that was deleted earlier can be set again.
    s.SetInt("a", 5);
    EXPECT_EQ(s.GetInt("a"), 5);
}

// Wraps a byte list in a call, since the commas of a bare braced list would split the arguments of
// the EXPECT macros.
platform::Bytes B(std::initializer_list<uint8_t> bytes) { return platform::Bytes(bytes); }

TYPED_TEST(SettingsStoreTest, PiecesAreKeptByHeapInIdOrderAndThePoseApart) {
    SettingsStore& s = *this->store;
    // The pieces go in as c, a, b, so the order a, b expected below can only come from sorting by
    // id, not from the order of insertion.
    s.PutPiece("Main_CoinSaveData", "c", B({3}), B({30}));
    s.PutPiece("Main_CoinSaveData", "a", B({1}), B({10}));
    s.PutPiece("Main_CoinSaveData", "b", B({2}), B({20}));
    // The same id "a" in another heap is a separate piece: the heap and the id together form the
    // key.
    s.PutPiece("Other", "a", B({9}), B({90}));
    // This replaces the pose {20} that PutPiece gave to "b"; the read below must give {21, 22}.
    s.SetPiecePose("Main_CoinSaveData", "b", B({21, 22}));
    s.SetPiecePose("Main_CoinSaveData", "gone", B({1}));  // no such piece: nothing
    s.ErasePiece("Main_CoinSaveData", "c");
    s.ErasePiece("Main_CoinSaveData", "never");
    std::vector<StoredPiece> pieces = s.Pieces("Main_CoinSaveData");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].id, "a");
    EXPECT_EQ(pieces[0].record, B({1}));
    EXPECT_EQ(pieces[0].pose, B({10}));
    EXPECT_EQ(pieces[1].id, "b");
    EXPECT_EQ(pieces[1].pose, B({21, 22}));
    EXPECT_EQ(s.PieceCount("Main_CoinSaveData"), 2u);
    s.ErasePieces("Main_CoinSaveData");
    EXPECT_EQ(s.PieceCount("Main_CoinSaveData"), 0u);
    EXPECT_EQ(s.PieceCount("Other"), 1u) << "another heap keeps its pieces";
    // DeleteAll covers the pieces of all heaps as well as the plain values.
    s.DeleteAll();
    EXPECT_EQ(s.PieceCount("Other"), 0u);
}

TYPED_TEST(SettingsStoreTest, ACommitWithNothingWrittenSinceTheLastWritesNothing) {
    SettingsStore& s = *this->store;
    s.SetInt("coin", 5);
    s.PutPiece("h", "a", B({1}), B({2}));
    EXPECT_TRUE(s.HasPendingWrites());
    EXPECT_TRUE(s.Commit());
    EXPECT_FALSE(s.HasPendingWrites());
    // The values already held are no writes.
    s.SetInt("coin", 5);
    s.PutPiece("h", "a", B({1}), B({2}));
    s.SetPiecePose("h", "a", B({2}));
    // Deleting an absent key changes nothing, so it must not mark the store as having writes to
    // commit.
    s.DeleteKey("never-set");
    EXPECT_FALSE(s.HasPendingWrites());
    EXPECT_TRUE(s.Commit());
    EXPECT_TRUE(s.commitError().empty());
}

TEST(MemorySettingsStoreTest, KeepsWhatEachCommitWroteAndFailsCommitsWhenTold) {
    MemorySettingsStore store;
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.Commit();
    store.Commit();  // nothing written: no commit
    store.SetInt("a", 3);
    store.FailCommits("database or disk is full");
    EXPECT_FALSE(store.Commit());
    EXPECT_EQ(store.commitError(), "database or disk is full");
    EXPECT_EQ(store.GetInt("a"), 3) << "a failed commit keeps its writes";
    store.SetInt("c", 4);
    // An empty text ends the failures. The write of "a" is still pending from the failed commit,
    // and "c" has joined it since.
    store.FailCommits("");
    EXPECT_TRUE(store.Commit());
    EXPECT_TRUE(store.commitError().empty());
    // Of the four Commit calls, two leave an entry: the one that wrote a and b, and the retry that
    // wrote a and c. The call with nothing to write and the failed one leave none.
    ASSERT_EQ(store.commits().size(), 2u);
    EXPECT_EQ(store.commits()[0].values.size(), 2u);
    EXPECT_EQ(store.commits()[1].values.size(), 2u) << "the retry wrote the failed frame's write and the next one's";
}

TEST(MemorySettingsStoreTest, CountsSaves) {
    MemorySettingsStore store;
    store.SetInt("a", 1);
    EXPECT_EQ(store.saveCount(), 0);
    store.Save();
    // The second Save has no new writes behind it and is counted all the same.
    store.Save();
    EXPECT_EQ(store.saveCount(), 2);
}

}  // namespace
