#include "platform/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/StoreError.h"
#include "tests/support/TempDir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The error Open gives for a path, or the empty text when it opens.
std::string OpenError(const fs::path& file) {
    try {
        SqliteSettingsStore::Open(file);
    } catch (const StoreError& e) {
        return e.what();
    }
    return {};
}

bool HasCompanionFiles(const fs::path& file) {
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (fs::exists(file.string() + suffix)) return true;
    return false;
}

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    fs::path file = dir / "settings.db";
};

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
    // A copy of the database file alone, without its write-ahead log, must
    // already hold what was saved.
    const fs::path copy = dir / "copy.db";
    fs::copy_file(file, copy);
    auto reopened = SqliteSettingsStore::Open(copy);
    EXPECT_EQ(reopened->GetInt("coin"), 99);
    EXPECT_EQ(reopened->GetString("board"), "AAAA");
}

TEST_F(SqliteSettingsStoreTest, AProcessKilledMidWayLosesNoAcknowledgedValue) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        try {
            auto store = SqliteSettingsStore::Open(file);
            for (int i = 0;; ++i) {
                store->SetInt("value_" + std::to_string(i), i);
                store->SetString("text_" + std::to_string(i), std::string(64, static_cast<char>('a' + i % 26)));
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        } catch (...) {
            _exit(2);
        }
    }
    close(pipeFds[1]);
    int acknowledged = -1, i = 0;
    // Enough writes to pass several automatic checkpoints of the log.
    while (acknowledged < 1500 && read(pipeFds[0], &i, sizeof i) == sizeof i) acknowledged = i;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(pipeFds[0], &i, sizeof i) == sizeof i) acknowledged = i;
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own: " << status;
    ASSERT_GE(acknowledged, 1500);

    auto store = SqliteSettingsStore::Open(file);
    for (int k = 0; k <= acknowledged; ++k) {
        ASSERT_EQ(store->GetInt("value_" + std::to_string(k), -1), k);
        ASSERT_EQ(store->GetString("text_" + std::to_string(k)), std::string(64, static_cast<char>('a' + k % 26)));
    }
}

TEST_F(SqliteSettingsStoreTest, AFileThatIsNotADatabaseIsRefusedAndLeftAsItWas) {
    std::string garbage;
    for (int k = 0; k < 8192; ++k) garbage += static_cast<char>((k * 7919 + 13) % 251);
    for (const std::string& content : {garbage, std::string("coin=50\n")}) {
        WriteBytes(file, content);
        const std::string error = OpenError(file);
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find("not a database"), std::string::npos) << error;
        EXPECT_EQ(ReadBytes(file), content);
        EXPECT_FALSE(HasCompanionFiles(file));
    }
}

TEST_F(SqliteSettingsStoreTest, PathsThatCannotBeOpenedAreRefusedNamingThePath) {
    const fs::path directory = dir.path();
    const fs::path inMissingFolder = dir / "missing" / "settings.db";
    for (const fs::path& path : {directory, inMissingFolder}) {
        const std::string error = OpenError(path);
        EXPECT_EQ(error.rfind("cannot open settings store " + path.string() + ": ", 0), 0u) << error;
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(SqliteSettingsStoreTest, ADatabaseHoldingSomethingElseIsRefusedAndLeftAsItWas) {
    { SqliteSettingsStore::Open(file)->SetInt("coin", 1); }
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
    auto store = SqliteSettingsStore::Open(file);
    store->SetInt("coin", 3);
    store.reset();
    EXPECT_EQ(SqliteSettingsStore::Open(file)->GetInt("coin"), 3);
}

}  // namespace
