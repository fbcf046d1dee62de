// The real settings store: one SQLite file (normally settings.db in the data
// directory), write-ahead log, each Commit one transaction. Reads come from
// the in-memory copy of SettingsStore, loaded at open, so a Get never touches
// the file.
//
//   std::unique_ptr<platform::SqliteSettingsStore> store =
//       platform::SqliteSettingsStore::Open(dataDir / "settings.db");  // throws StoreError
//
// Open creates the file when it does not exist; a file of 0 bytes becomes a
// new store with one warning naming it. It refuses, with one StoreError
// naming the path and without writing anything, a path it cannot open (a
// directory, a missing folder, no permission), a file that is not an SQLite
// database and a database that holds something else. Files of the first
// layout (values only) gain the piece tables at open.
//
// A commit is safe from a killed process at once; a durable one (Save) also
// moves the log into the database file and syncs it to the disk. Closing the
// store commits what is pending, durably.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/SettingsStore.h"

namespace platform {

class SqliteSettingsStore : public SettingsStore {
public:
    // Bytes per database page: small, since a commit writes every page it
    // touches whole into the log.
    static constexpr int kPageSize = 512;

    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string location() const override { return path_.string(); }

protected:
    std::optional<std::string> WriteChanges(const Changes& changes, bool durable) override;

private:
    struct Connection;  // the open database and its prepared statements
    SqliteSettingsStore(std::filesystem::path path, std::unique_ptr<Connection> connection);

    std::filesystem::path path_;
    std::unique_ptr<Connection> db_;
};

}  // namespace platform
