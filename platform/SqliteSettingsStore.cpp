#include "platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/Debug.h"
#include "platform/StoreError.h"

namespace platform {

namespace {

// Marks a database as ours ("TTst"), with the layout version in user_version.
constexpr int kApplicationId = 0x54547374;
constexpr int kSchemaVersion = 1;

// The kind column: which member of SettingsValue a row holds.
enum Kind : int { kInt = 1, kFloat = 2, kText = 3 };

std::string CreateSchemaSql() {
    return "BEGIN;"
           "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
           "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
           "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
           "COMMIT;";
}

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
    Statement& operator=(Statement&& other) noexcept {
        std::swap(stmt_, other.stmt_);
        return *this;
    }
    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

struct SqliteSettingsStore::Connection {
    sqlite3* db = nullptr;
    Statement upsert, erase, eraseAll;

    ~Connection() {
        upsert = Statement();
        erase = Statement();
        eraseAll = Statement();
        sqlite3_close_v2(db);
    }
    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // The first column of the first row of a query.
    std::optional<sqlite3_int64> QueryInt(const char* sql) const {
        Statement s(db, sql);
        if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
        return sqlite3_column_int64(s.get(), 0);
    }
    std::optional<std::string> QueryText(const char* sql) const {
        Statement s(db, sql);
        if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
        const unsigned char* text = sqlite3_column_text(s.get(), 0);
        return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    }
    // Runs a prepared statement once and resets it; false on failure.
    static bool Run(const Statement& s) {
        const int rc = sqlite3_step(s.get());
        sqlite3_reset(s.get());
        sqlite3_clear_bindings(s.get());
        return rc == SQLITE_DONE;
    }
};

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::filesystem::path& file) {
    auto failure = [&](const std::string& reason) {
        return StoreError("cannot open settings store " + file.string() + ": " + reason);
    };
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) throw failure("it is a directory");

    auto connection = std::make_unique<Connection>();
    if (sqlite3_open_v2(file.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        throw failure(connection->Error());
    sqlite3_busy_timeout(connection->db, 2000);

    // Read before anything is written: a file that is not a database or is
    // someone else's must stay exactly as it was.
    const std::optional<sqlite3_int64> applicationId = connection->QueryInt("PRAGMA application_id");
    const std::optional<sqlite3_int64> objectCount = connection->QueryInt("SELECT count(*) FROM sqlite_schema");
    if (!applicationId || !objectCount) throw failure(connection->Error());
    bool fresh = false;
    if (*applicationId == kApplicationId) {
        const sqlite3_int64 version = connection->QueryInt("PRAGMA user_version").value_or(-1);
        if (version != kSchemaVersion)
            throw failure("unsupported settings store version " + std::to_string(version));
    } else if (*applicationId == 0 && *objectCount == 0) {
        fresh = true;
    } else {
        throw failure("the database holds other data, not this game's settings");
    }
    if (sqlite3_db_readonly(connection->db, "main") == 1) throw failure("the file is read-only");

    if (connection->QueryText("PRAGMA journal_mode = WAL").value_or("") != "wal")
        throw failure("cannot switch to a write-ahead log: " + connection->Error());
    // With a write-ahead log, NORMAL keeps every commit safe from a killed
    // process; fsync happens at checkpoints, which Save() forces.
    if (sqlite3_exec(connection->db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        (fresh && sqlite3_exec(connection->db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK))
        throw failure(connection->Error());

    connection->upsert = Statement(connection->db,
                                   "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
                                   "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    connection->erase = Statement(connection->db, "DELETE FROM settings WHERE key = ?1");
    connection->eraseAll = Statement(connection->db, "DELETE FROM settings");
    if (!connection->upsert || !connection->erase || !connection->eraseAll) throw failure(connection->Error());

    auto store = std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(file, std::move(connection)));

    Statement rows(store->db_->db, "SELECT key, kind, value FROM settings");
    if (!rows) throw failure(store->db_->Error());
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)), sqlite3_column_bytes(row, 0));
        const int kind = sqlite3_column_int(row, 1);
        const int storage = sqlite3_column_type(row, 2);
        if (kind == kInt && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                store->values_.emplace(std::move(key), static_cast<int>(v));
                continue;
            }
        } else if (kind == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
            // SQLite keeps a NaN as NULL.
            const float v = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                   : static_cast<float>(sqlite3_column_double(row, 2));
            store->values_.emplace(std::move(key), v);
            continue;
        } else if (kind == kText && storage == SQLITE_TEXT) {
            store->values_.emplace(std::move(key),
                                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                                               sqlite3_column_bytes(row, 2)));
            continue;
        }
        engine::Debug::LogWarning("settings store " + file.string() + ": ignoring damaged value of key " + key);
    }
    if (rc != SQLITE_DONE) throw failure(store->db_->Error());
    return store;
}

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path path, std::unique_ptr<Connection> connection)
    : path_(std::move(path)), db_(std::move(connection)) {}

SqliteSettingsStore::~SqliteSettingsStore() = default;

const SettingsValue* SqliteSettingsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SqliteSettingsStore::Put(std::string_view key, SettingsValue value) {
    sqlite3_stmt* s = db_->upsert.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(s, 2, kInt);
        sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(s, 2, kFloat);
        sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(s, 2, kText);
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    if (!Connection::Run(db_->upsert))
        engine::Debug::LogError("settings store " + path_.string() + ": cannot write key " + std::string(key) +
                                ": " + db_->Error());

    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void SqliteSettingsStore::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    sqlite3_bind_text(db_->erase.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!Connection::Run(db_->erase))
        engine::Debug::LogError("settings store " + path_.string() + ": cannot delete key " + std::string(key) +
                                ": " + db_->Error());
}

void SqliteSettingsStore::EraseAll() {
    values_.clear();
    if (!Connection::Run(db_->eraseAll))
        engine::Debug::LogError("settings store " + path_.string() + ": cannot delete all keys: " + db_->Error());
}

void SqliteSettingsStore::Flush() {
    // A full checkpoint syncs the log, copies it into the database file and
    // syncs that; TRUNCATE also empties the log file.
    if (sqlite3_wal_checkpoint_v2(db_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        engine::Debug::LogError("settings store " + path_.string() + ": cannot save: " + db_->Error());
}

std::vector<std::string> SqliteSettingsStore::ListKeys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

}  // namespace platform
