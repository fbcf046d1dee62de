/*
 * Checks what the SQLite store keeps on disk: values and pieces across reopening, the refusal of
 * files that are not its own, and the state left by a killed process or a failed write. The usual
 * pattern is to write through one store, close it by leaving a scope, and read through a fresh
 * one, so that nothing is answered from memory. Writes stay pending until Commit or until the
 * store is closed. The crash and full-disk tests do their writing in a forked child, which ends by
 * _exit or a signal and so never runs the rest of the test program, while the parent inspects the
 * file afterwards.
 */
#include "platform/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/Debug.h"
#include "platform/StoreError.h"
#include "tests/support/TempDir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Reads the whole file unchanged; a file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The stream is a temporary, so it is flushed and closed at the end
// of the statement and the file is complete when a store opens it next.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The error Open gives for a path, or the empty text when it opens.
std::string OpenError(const fs::path& file) {
    try {
        // The returned store is dropped at once, so a successful open holds no lock or handle
        // afterwards. Exceptions of other types are not caught and fail the test.
        SqliteSettingsStore::Open(file);
    } catch (const StoreError& e) {
        return e.what();
    }
    return {};
}

// SQLite names its side files by appending to the full database name, as in settings.db-wal, so
// the suffix is added to the path text and does not replace the extension.
bool HasCompanionFiles(const fs::path& file) {
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (fs::exists(file.string() + suffix)) return true;
    return false;
}

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Must stay below the directory it is built from, as members are initialised in the order of
    // declaration.
    fs::path file = dir / "settings.db";
};

// The first scope ends without a Commit, so the values are found again only if closing the store
// writes what is pending.
TEST_F(SqliteSettingsStoreTest, ReopeningKeepsEveryValueWithItsType) {
    {
        auto store = SqliteSettingsStore::Open(file);
        store->SetInt("coin", -12);
        store->SetFloat("cash", 0.1f);
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetFloat("negative-zero", -0.0f);
        store->SetString("list", "3;5;");
        store->SetString("big", std::string(200'000, 'x'));
        store->SetString("binary", std::string("\0\x01\xff", 3));
        store->SetString("changed", "text");
        store->SetInt("changed", 4);
        store->SetInt("deleted", 1);
        store->DeleteKey("deleted");
    }
    auto store = SqliteSettingsStore::Open(file);
    EXPECT_EQ(store->GetInt("coin"), -12);
    EXPECT_EQ(store->GetFloat("cash"), 0.1f);
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    // A plain comparison would not do, because -0.0f equals 0.0f. The default of 1.0f has no sign
    // bit, so a missing key fails too.
    EXPECT_TRUE(std::signbit(store->GetFloat("negative-zero", 1.0f)));
    EXPECT_EQ(store->GetString("list"), "3;5;");
    EXPECT_EQ(store->GetString("big"), std::string(200'000, 'x'));
    EXPECT_EQ(store->GetString("binary"), std::string("\0\x01\xff", 3));
    EXPECT_EQ(store->GetInt("changed"), 4);
    EXPECT_EQ(store->GetString("changed", "none"), "none");
    EXPECT_FALSE(store->HasKey("deleted"));
}

TEST_F(SqliteSettingsStoreTest, DeleteAllLastsAcrossReopening) {
    {
        auto store = SqliteSettingsStore::Open(file);
        store->SetInt("a", 1);
        store->SetString("b", "2");
        // The deletion and the later write of "c" fall into the same commit, so their order must
        // be kept: "c" would be lost if the deletion were applied last.
        store->DeleteAll();
        store->SetInt("c", 3);
    }
    auto store = SqliteSettingsStore::Open(file);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("c"), 3);
}

TEST_F(SqliteSettingsStoreTest, SaveMovesEverythingIntoTheDatabaseFileItself) {
    auto store = SqliteSettingsStore::Open(file);
    store->SetInt("coin", 99);
    store->SetString("board", "AAAA");
    store->Save();
    store->Commit();
    // A copy of the database file alone, without its write-ahead log, must
    // already hold what was saved.
    const fs::path copy = dir / "copy.db";
    // The copy is made while the store is still open, so the moving of the log into the file that
    // comes with closing a database cannot be what makes this pass.
    fs::copy_file(file, copy);
    auto reopened = SqliteSettingsStore::Open(copy);
    EXPECT_EQ(reopened->GetInt("coin"), 99);
    EXPECT_EQ(reopened->GetString("board"), "AAAA");
}

// The child commits numbered pairs of values and reports an index through the pipe after its
// commit has returned. The parent kills it at an arbitrary moment and then demands all the
// reported pairs from the file.
TEST_F(SqliteSettingsStoreTest, AProcessKilledMidWayLosesNoAcknowledgedValue) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // Nothing may be thrown out of this block, or the child would carry on as a second copy of
        // the test program. The exit codes tell the parent which step ended it.
        try {
            auto store = SqliteSettingsStore::Open(file);
            for (int i = 0;; ++i) {
                store->SetInt("value_" + std::to_string(i), i);
                store->SetString("text_" + std::to_string(i), std::string(64, static_cast<char>('a' + i % 26)));
                if (!store->Commit()) _exit(3);
                // The index is sent after Commit has succeeded, never before, since it is the
                // promise that the parent checks. A write this small goes into a pipe whole, so a
                // kill cannot leave half an index.
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        } catch (...) {
            _exit(2);
        }
    }
    // The parent must give up its copy of the write end. While it stays open, reads never report
    // the end of the pipe, and the draining loop after the kill would wait forever.
    close(pipeFds[1]);
    int acknowledged = -1, i = 0;
    // Enough writes to pass several automatic checkpoints of the log.
    while (acknowledged < 1500 && read(pipeFds[0], &i, sizeof i) == sizeof i) acknowledged = i;
    kill(child, SIGKILL);
    int status = 0;
    // Waiting first means the child can send nothing more, so the loop that follows collects the
    // indices still in the pipe. They were acknowledged too and must be found in the file.
    waitpid(child, &status, 0);
    while (read(pipeFds[0], &i, sizeof i) == sizeof i) acknowledged = i;
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own: " << status;
    ASSERT_GE(acknowledged, 1500);

    auto store = SqliteSettingsStore::Open(file);
    // The check stops at the last acknowledged index. The child may have committed one more pair
    // before it could report it, so later keys may or may not exist.
    for (int k = 0; k <= acknowledged; ++k) {
        ASSERT_EQ(store->GetInt("value_" + std::to_string(k), -1), k);
        ASSERT_EQ(store->GetString("text_" + std::to_string(k)), std::string(64, static_cast<char>('a' + k % 26)));
    }
}

TEST_F(SqliteSettingsStoreTest, AFileThatIsNotADatabaseIsRefusedAndLeftAsItWas) {
    std::string garbage;
    // Fixed arithmetic gives the same 8192 bytes in each run: the first is 13, the second (7919 +
    // 13) % 251 = 151. The other sample is only 8 bytes long, shorter than a database header.
    for (int k = 0; k < 8192; ++k) garbage += static_cast<char>((k * 7919 + 13) % 251);
    for (const std::string& content : {garbage, std::string("coin=50\n")}) {
        WriteBytes(file, content);
        const std::string error = OpenError(file);
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find("not a database"), std::string::npos) << error;
        EXPECT_EQ(ReadBytes(file), content);
        // A refused file must not gain a log or journal beside it either, as that would already be
        // a change to someone else's data.
        EXPECT_FALSE(HasCompanionFiles(file));
    }
}

TEST_F(SqliteSettingsStoreTest, PathsThatCannotBeOpenedAreRefusedNamingThePath) {
    const fs::path directory = dir.path();
    const fs::path inMissingFolder = dir / "missing" / "settings.db";
    for (const fs::path& path : {directory, inMissingFolder}) {
        const std::string error = OpenError(path);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the error begins with this text.
        EXPECT_EQ(error.rfind("cannot open settings store " + path.string() + ": ", 0), 0u) << error;
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(SqliteSettingsStoreTest, ADatabaseHoldingSomethingElseIsRefusedAndLeftAsItWas) {
    { SqliteSettingsStore::Open(file)->SetInt("coin", 1); }
    // The store above is a temporary that closes at the end of its statement, so these bytes are a
    // complete, valid file that the cases below damage in one field at a time.
    const std::string ours = ReadBytes(file);
    // Database header fields (big-endian): user version at byte 60,
    // application id at byte 68.
    struct Case {
        size_t offset;
        uint32_t value;
        const char* reason;
    };
    const Case cases[] = {
        {68, 0x12345678, "holds other data"},
        {68, 0, "holds other data"},
        {60, 7, "unsupported settings store version 7"},
    };
    for (const Case& c : cases) {
        std::string patched = ours;
        // Writes the value with its high byte first: shifts of 24, 16, 8 and 0 turn version 7 into
        // the bytes 0, 0, 0, 7 at offsets 60 to 63.
        for (int k = 0; k < 4; ++k) patched[c.offset + k] = static_cast<char>(c.value >> (24 - 8 * k));
        WriteBytes(file, patched);
        const std::string error = OpenError(file);
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(ReadBytes(file), patched);
    }
}

TEST_F(SqliteSettingsStoreTest, AnEmptyFileBecomesANewStore) {
    WriteBytes(file, "");
    engine::LogCapture log;
    auto store = SqliteSettingsStore::Open(file);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, file.string())) << "the warning names the file";
    store->SetInt("coin", 3);
    // Closes the store, which writes the pending coin, before the file is opened again.
    store.reset();
    EXPECT_EQ(SqliteSettingsStore::Open(file)->GetInt("coin"), 3);
}

// tests/data/settings-layout1.db: the settings file of a first launch as the
// store of the first layout (values only) wrote it, its heap one value.
TEST_F(SqliteSettingsStoreTest, AFileOfTheFirstLayoutKeepsItsValuesAndGainsThePieceTables) {
    // Works on a copy, because opening the file upgrades it and the sample must stay in the first
    // layout for later runs.
    fs::copy_file(fs::path(TT_SOURCE_DIR) / "tests/data/settings-layout1.db", file);
    {
        auto store = SqliteSettingsStore::Open(file);
        EXPECT_EQ(store->GetInt("game_version", -1), 2);
        EXPECT_EQ(store->GetInt("login_days"), 1);
        EXPECT_FALSE(store->GetString("Main_CoinSaveData").empty());
        // The upgrade adds empty tables and leaves the old heap value alone; it does not turn that
        // value into pieces.
        EXPECT_EQ(store->PieceCount("Main_CoinSaveData"), 0u);
        store->PutPiece("Main_CoinSaveData", "a", Bytes{1}, Bytes{2});
    }
    auto store = SqliteSettingsStore::Open(file);
    EXPECT_EQ(store->PieceCount("Main_CoinSaveData"), 1u);
    EXPECT_EQ(store->GetInt("game_version", -1), 2);
    // Bytes 60 to 63 hold the user version, high byte first. The expected text needs its length of
    // 4, as it starts with zero bytes.
    EXPECT_EQ(ReadBytes(file).substr(60, 4), std::string("\0\0\0\2", 4)) << "marked as the second layout";
}

TEST_F(SqliteSettingsStoreTest, NothingReachesTheFileBeforeItsCommitAndTheCommitHoldsItAll) {
    auto store = SqliteSettingsStore::Open(file);
    store->SetInt("coin", 7);
    store->PutPiece("Main_CoinSaveData", "p1", Bytes{1, 2}, Bytes{3});
    {
        // A second connection to the same file sees what is committed there, not what the first
        // store still holds in memory. Opening it must also work while the first store is open.
        auto reader = SqliteSettingsStore::Open(file);
        EXPECT_FALSE(reader->HasKey("coin"));
        EXPECT_EQ(reader->PieceCount("Main_CoinSaveData"), 0u);
    }
    ASSERT_TRUE(store->Commit());
    // Changes the pose of a piece from the previous commit without giving its record again; the
    // record {1, 2} must come through unchanged.
    store->SetPiecePose("Main_CoinSaveData", "p1", Bytes{4, 4});
    store->PutPiece("Main_CoinSaveData", "p2", Bytes{5}, Bytes{6});
    ASSERT_TRUE(store->Commit());
    auto reader = SqliteSettingsStore::Open(file);
    EXPECT_EQ(reader->GetInt("coin"), 7);
    const std::vector<StoredPiece> pieces = reader->Pieces("Main_CoinSaveData");
    ASSERT_EQ(pieces.size(), 2u);
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(pieces[0].record, (Bytes{1, 2}));
    EXPECT_EQ(pieces[0].pose, (Bytes{4, 4}));
    EXPECT_EQ(pieces[1].id, "p2");
}

TEST_F(SqliteSettingsStoreTest, PiecesErasedOneByOneOrByHeapStayErasedAcrossReopening) {
    {
        auto store = SqliteSettingsStore::Open(file);
        for (const char* id : {"a", "b", "c"}) store->PutPiece("Main_CoinSaveData", id, Bytes{1}, Bytes{2});
        store->PutPiece("Other", "a", Bytes{7}, Bytes{8});
        store->Commit();
        store->ErasePiece("Main_CoinSaveData", "b");
        store->Commit();
    }
    {
        auto store = SqliteSettingsStore::Open(file);
        ASSERT_EQ(store->PieceCount("Main_CoinSaveData"), 2u);
        store->ErasePieces("Main_CoinSaveData");
        store->PutPiece("Main_CoinSaveData", "d", Bytes{3}, Bytes{4});  // after the heap was emptied, same commit
    }
    auto store = SqliteSettingsStore::Open(file);
    const std::vector<StoredPiece> pieces = store->Pieces("Main_CoinSaveData");
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].id, "d");
    EXPECT_EQ(pieces[0].pose, (Bytes{4}));
    EXPECT_EQ(store->PieceCount("Other"), 1u);
}

#ifndef NDEBUG
// The child's first commit goes through and its second is cut short by a SIGKILL, so the file must
// show the first frame entire: both values at 1 and piece p1, with no mixture of old and new.
TEST_F(SqliteSettingsStoreTest, AKillInsideACommitLeavesTheFrameBeforeItWhole) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set in the child, so the parent's own store is not affected, and before the store is
        // opened. The number after the colon picks the second commit.
        setenv("TILT_TOWER_CRASH_AT", "frame.commit:2", 1);
        auto store = SqliteSettingsStore::Open(file);
        store->SetInt("a", 1);
        store->SetInt("b", 1);
        store->PutPiece("h", "p1", Bytes{1}, Bytes{1});
        store->Commit();
        store->SetInt("a", 2);
        store->SetInt("b", 2);
        store->ErasePiece("h", "p1");
        store->PutPiece("h", "p2", Bytes{2}, Bytes{2});
        store->Commit();  // killed with everything written and nothing committed
        // Reached only if the kill did not happen; the normal exit then fails the parent's check
        // for SIGKILL.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    auto store = SqliteSettingsStore::Open(file);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetInt("b"), 1);
    const std::vector<StoredPiece> pieces = store->Pieces("h");
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].id, "p1");
}
#endif

// A child process whose files may not grow beyond `limit` bytes (as on a full
// disk): it commits a small frame, then a frame too big for the limit. With
// `recover`, the limit is then lifted and the same writes are committed;
// without, the child dies there as a killed process would. Its exit code
// names the first check that failed, 0 when all held.
int RunOutOfSpace(const fs::path& file, bool recover) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);  // the write fails instead of killing the process
        auto store = SqliteSettingsStore::Open(file);
        store->SetInt("coin", 1);
        if (!store->Commit()) _exit(10);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Lowers the soft limit to 262144 bytes and keeps the hard one, since a process without
        // privileges could not raise a lowered hard limit again. The 1,000,000 byte string below
        // cannot fit under it.
        const rlimit tight{.rlim_cur = 256 * 1024, .rlim_max = limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
        store->SetInt("coin", 2);
        store->SetString("big", std::string(1'000'000, 'x'));
        if (store->Commit()) _exit(11);
        if (store->commitError().empty()) _exit(12);
        if (store->GetInt("coin") != 2 || !store->HasPendingWrites()) _exit(13);  // kept for the next try
        // SIGKILL runs no destructors, so the store gets no chance to commit its pending writes on
        // closing.
        if (!recover) kill(getpid(), SIGKILL);
        setrlimit(RLIMIT_FSIZE, &limit);
        // Joins the writes left over from the failed commit, so that one successful commit has to
        // carry both.
        store->SetInt("after", 3);
        if (!store->Commit() || !store->commitError().empty()) _exit(14);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A SIGKILL is the planned end without recovery and counts as success. Another signal gives
    // 100 plus its number, so signal 11 gives 111 and cannot be confused with the codes 10 to 14.
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGKILL ? 0 : 100 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

TEST_F(SqliteSettingsStoreTest, AFullDiskFailsTheCommitAndLeavesTheFileAtTheLastOneThatSucceeded) {
    ASSERT_EQ(RunOutOfSpace(file, false), 0);
    auto store = SqliteSettingsStore::Open(file);
    // The coin was set to 2 in the same frame as the big string. Finding 1 shows that no part of
    // the failed frame was applied.
    EXPECT_EQ(store->GetInt("coin"), 1);
    EXPECT_FALSE(store->HasKey("big"));
}

TEST_F(SqliteSettingsStoreTest, AFailedCommitsWritesAreCommittedByTheNextCommitThatSucceeds) {
    ASSERT_EQ(RunOutOfSpace(file, true), 0);
    auto store = SqliteSettingsStore::Open(file);
    EXPECT_EQ(store->GetInt("coin"), 2);
    EXPECT_EQ(store->GetString("big").size(), 1'000'000u);
    EXPECT_EQ(store->GetInt("after"), 3);
}

}  // namespace
