// The real settings store: one SQLite file (normally settings.db in the data
// directory), write-ahead log, every Set committed before it returns, Save()
// checkpointing the log into the file with fsync. Reads come from an
// in-memory copy loaded at open, so a Get never touches the file.
//
//   std::unique_ptr<platform::SqliteSettingsStore> store =
//       platform::SqliteSettingsStore::Open(dataDir / "settings.db");  // throws StoreError
//
// Open creates the file when it does not exist. It refuses, with one
// StoreError naming the path and without writing anything, a path it cannot
// open (a directory, a missing folder, no permission), a file that is not an
// SQLite database and a database that holds something else. A failed write
// later on is logged as an error and the value stays in memory.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/SettingsStore.h"

namespace platform {

class SqliteSettingsStore : public SettingsStore {
public:
    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    const std::filesystem::path& path() const { return path_; }

protected:
    const SettingsValue* Find(std::string_view key) const override;
    void Put(std::string_view key, SettingsValue value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    std::vector<std::string> ListKeys() const override;
    void Flush() override;

private:
    struct Connection;  // the open database and its prepared statements
    SqliteSettingsStore(std::filesystem::path path, std::unique_ptr<Connection> connection);

    std::filesystem::path path_;
    std::unique_ptr<Connection> db_;
    std::map<std::string, SettingsValue, std::less<>> values_;  // everything in the file
};

}  // namespace platform
