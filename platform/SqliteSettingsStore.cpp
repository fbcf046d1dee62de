/*
 * Keeps the settings in one SQLite database. Open checks what the file is before changing it, sets
 * up the log and the schema, prepares the statements that commits reuse, and loads the rows into
 * the base class, so later reads do not touch the database. WriteChanges turns one commit's
 * changes into one transaction and, for a durable commit, then checkpoints the log. Failures found
 * at open are thrown as StoreError, while a failed commit returns its reason to the base class,
 * which keeps the changes for the next try.
 */
#include "platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/CrashPoint.h"
#include "engine/Debug.h"
#include "platform/StoreError.h"

namespace platform {

namespace {

// Marks a database as ours ("TTst"), with the layout version in user_version:
// 1 values only, 2 values and the piece tables.
constexpr int kApplicationId = 0x54547374;
constexpr int kSchemaVersion = 2;
// Log pages before SQLite moves the log into the database file on its own.
constexpr int kAutoCheckpointPages = 4000;

// The kind column: which member of SettingsValue a row holds.
enum Kind : int { kInt = 1, kFloat = 2, kText = 3 };

// Pieces are numbered rows (`n`); the pose of row n is row n of piece_poses,
// so that the periodic pose update rewrites only those small rows.
constexpr const char* kPieceTablesSql =
    "CREATE TABLE pieces (n INTEGER PRIMARY KEY, heap TEXT NOT NULL, id TEXT NOT NULL, record BLOB NOT NULL);"
    "CREATE TABLE piece_poses (n INTEGER PRIMARY KEY, pose BLOB NOT NULL);";

std::string CreateSchemaSql() {
    return std::string("BEGIN;"
                       "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;") +
           kPieceTablesSql + "PRAGMA application_id = " + std::to_string(kApplicationId) +
           ";"
           "PRAGMA user_version = " +
           std::to_string(kSchemaVersion) +
           ";"
           "COMMIT;";
}

// The settings rows stay as they are. If the process is killed halfway, the file is still version
// 1 and the next Open runs this again.
std::string UpgradeFromValuesOnlySql() {
    return std::string("BEGIN;") + kPieceTablesSql + "PRAGMA user_version = " + std::to_string(kSchemaVersion) +
           ";COMMIT;";
}

// Owns one prepared statement. It can be moved but not copied, so no statement is finalized twice;
// one that fails to compile is null and tests false.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
    // The swap hands the old statement to the expiring source, whose destructor finalizes it.
    Statement& operator=(Statement&& other) noexcept {
        std::swap(stmt_, other.stmt_);
        return *this;
    }
    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// SQLite gives a null pointer for a NULL column and for an empty blob; both become empty bytes.
Bytes ColumnBytes(sqlite3_stmt* row, int column) {
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(row, column));
    return data ? Bytes(data, data + sqlite3_column_bytes(row, column)) : Bytes();
}

}  // namespace

struct SqliteSettingsStore::Connection {
    sqlite3* db = nullptr;
    Statement upsert, erase, eraseAll;
    Statement putPiece, putPose, setPose, erasePiece, erasePose, eraseHeapPoses, eraseHeapPieces, eraseAllPieces,
        eraseAllPoses;

    // The statements must be finalized before the handle closes, but members are destroyed only
    // after this body, so each is emptied here. Closing also rolls back a transaction left open,
    // such as that of a schema script that failed halfway.
    ~Connection() {
        for (Statement* s : {&upsert, &erase, &eraseAll, &putPiece, &putPose, &setPose, &erasePiece, &erasePose,
                             &eraseHeapPoses, &eraseHeapPieces, &eraseAllPieces, &eraseAllPoses})
            *s = Statement();
        sqlite3_close_v2(db);
    }
    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    bool Exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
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
    // Runs a prepared statement once and resets it; false on failure, with
    // the reason in `error`.
    bool Run(const Statement& s, std::string& error) const {
        // The statements run here return no rows, so one step does the whole work and any result
        // but SQLITE_DONE is a failure.
        const int rc = sqlite3_step(s.get());
        if (rc != SQLITE_DONE) error = Error();
        sqlite3_reset(s.get());
        // The bindings point into the caller's data (SQLITE_STATIC), so they are dropped once the
        // run is over.
        sqlite3_clear_bindings(s.get());
        return rc == SQLITE_DONE;
    }
    // The tables must exist by now, since SQLite resolves table and column names when it compiles
    // a statement; hence Open creates or upgrades the schema first.
    bool Prepare() {
        upsert = Statement(db,
                           "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        erase = Statement(db, "DELETE FROM settings WHERE key = ?1");
        eraseAll = Statement(db, "DELETE FROM settings");
        putPiece = Statement(db,
                             "INSERT INTO pieces (n, heap, id, record) VALUES (?1, ?2, ?3, ?4) "
                             "ON CONFLICT (n) DO UPDATE SET heap = excluded.heap, id = excluded.id, record = excluded.record");
        putPose = Statement(db,
                            "INSERT INTO piece_poses (n, pose) VALUES (?1, ?2) "
                            "ON CONFLICT (n) DO UPDATE SET pose = excluded.pose");
        setPose = Statement(db, "UPDATE piece_poses SET pose = ?2 WHERE n = ?1");
        erasePiece = Statement(db, "DELETE FROM pieces WHERE n = ?1");
        erasePose = Statement(db, "DELETE FROM piece_poses WHERE n = ?1");
        // Finds the rows through pieces, so it must run before eraseHeapPieces.
        eraseHeapPoses = Statement(db, "DELETE FROM piece_poses WHERE n IN (SELECT n FROM pieces WHERE heap = ?1)");
        eraseHeapPieces = Statement(db, "DELETE FROM pieces WHERE heap = ?1");
        eraseAllPieces = Statement(db, "DELETE FROM pieces");
        eraseAllPoses = Statement(db, "DELETE FROM piece_poses");
        for (Statement* s : {&upsert, &erase, &eraseAll, &putPiece, &putPose, &setPose, &erasePiece, &erasePose,
                             &eraseHeapPoses, &eraseHeapPieces, &eraseAllPieces, &eraseAllPoses})
            if (!*s) return false;
        return true;
    }
};

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::filesystem::path& file) {
    auto failure = [&](const std::string& reason) {
        return StoreError("cannot open settings store " + file.string() + ": " + reason);
    };
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) throw failure("it is a directory");
    // Checked before SQLite opens the file, which may create it. A missing file is not a regular
    // file, so an ordinary first start does not cause the warning below.
    const bool emptyFile = std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec;

    auto connection = std::make_unique<Connection>();
    // SQLite can give a handle even when the open fails; it is kept so that Error() can read the
    // reason and Connection closes it.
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
    sqlite3_int64 version = 0;
    // Three cases: this game's id needs version 1 or 2, id 0 without any tables is a new database,
    // and the rest is refused. So id 0 with three tables fails, and so does this game's id with
    // version 3. A version that cannot be read becomes -1 and fails too.
    if (*applicationId == kApplicationId) {
        version = connection->QueryInt("PRAGMA user_version").value_or(-1);
        if (version != 1 && version != kSchemaVersion)
            throw failure("unsupported settings store version " + std::to_string(version));
    } else if (*applicationId == 0 && *objectCount == 0) {
        fresh = true;
    } else {
        throw failure("the database holds other data, not this game's settings");
    }
    // SQLite falls back to a read-only open when the file is write-protected, so a successful open
    // does not prove that commits can work.
    if (sqlite3_db_readonly(connection->db, "main") == 1) throw failure("the file is read-only");

    // Has to come before the log mode and the first table, because the page size cannot be changed
    // in write-ahead mode.
    if (fresh && !connection->Exec(("PRAGMA page_size = " + std::to_string(kPageSize)).c_str()))
        throw failure(connection->Error());
    if (connection->QueryText("PRAGMA journal_mode = WAL").value_or("") != "wal")
        throw failure("cannot switch to a write-ahead log: " + connection->Error());
    // With a write-ahead log, NORMAL keeps every commit safe from a killed
    // process; a durable commit (Save) ends with a checkpoint that syncs.
    if (!connection->Exec("PRAGMA synchronous = NORMAL") ||
        !connection->Exec(("PRAGMA wal_autocheckpoint = " + std::to_string(kAutoCheckpointPages)).c_str()) ||
        (fresh && !connection->Exec(CreateSchemaSql().c_str())) ||
        (version == 1 && !connection->Exec(UpgradeFromValuesOnlySql().c_str())))
        throw failure(connection->Error());
    if (!connection->Prepare()) throw failure(connection->Error());

    auto store = std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(file, std::move(connection)));
    if (emptyFile)
        engine::Debug::LogWarning("settings store " + file.string() + " was an empty file: a new player starts");

    // Declared after store, so that when a failure is thrown the query is finalized before the
    // store's destructor commits.
    Statement rows(store->db_->db, "SELECT key, kind, value FROM settings");
    if (!rows) throw failure(store->db_->Error());
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)), sqlite3_column_bytes(row, 0));
        const int kind = sqlite3_column_int(row, 1);
        const int storage = sqlite3_column_type(row, 2);
        // A row counts only if its kind and storage class agree and an int fits. Kind 1 with the
        // value 3000000000, above the int limit of 2147483647, falls through to the warning: the
        // key then reads as missing, while its row stays in the file until the key is written
        // again or everything is erased.
        if (kind == kInt && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                store->LoadValue(std::move(key), static_cast<int>(v));
                continue;
            }
        } else if (kind == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
            // SQLite keeps a NaN as NULL.
            const float v = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                   : static_cast<float>(sqlite3_column_double(row, 2));
            store->LoadValue(std::move(key), v);
            continue;
        } else if (kind == kText && storage == SQLITE_TEXT) {
            store->LoadValue(std::move(key), std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                                                         sqlite3_column_bytes(row, 2)));
            continue;
        }
        engine::Debug::LogWarning("settings store " + file.string() + ": ignoring damaged value of key " + key);
    }
    // Any other ending means the read broke off, and the settings not yet read would pass for
    // missing ones.
    if (rc != SQLITE_DONE) throw failure(store->db_->Error());

    // The left join keeps a piece that has no pose row, with an empty pose. The order by n makes
    // LoadPiece keep the lowest row of a piece stored twice.
    Statement pieces(store->db_->db,
                     "SELECT p.n, p.heap, p.id, p.record, q.pose FROM pieces p LEFT JOIN piece_poses q ON q.n = p.n "
                     "ORDER BY p.n");
    if (!pieces) throw failure(store->db_->Error());
    while ((rc = sqlite3_step(pieces.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = pieces.get();
        auto text = [&](int column) {
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                               sqlite3_column_bytes(row, column));
        };
        store->LoadPiece(sqlite3_column_int64(row, 0), text(1), text(2), ColumnBytes(row, 3), ColumnBytes(row, 4));
    }
    if (rc != SQLITE_DONE) throw failure(store->db_->Error());
    return store;
}

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path path, std::unique_ptr<Connection> connection)
    : path_(std::move(path)), db_(std::move(connection)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    // A failure already known has been reported by whoever saw it.
    const bool failing = !commitError().empty();
    // The request makes Commit go on even with nothing pending, so closing syncs the earlier
    // commits. This has to happen here and not in the base destructor, where WriteChanges is pure
    // virtual and db_ is gone.
    Save();
    if (!Commit() && !failing)
        engine::Debug::LogError("settings store " + path_.string() + ": cannot save at close: " + commitError());
}

std::optional<std::string> SqliteSettingsStore::WriteChanges(const Changes& changes, bool durable) {
    Connection& c = *db_;
    std::string error;
    // A durable commit then moves the log into the database file, syncing
    // both (and empties the log, which keeps it short).
    auto sync = [&]() -> std::optional<std::string> {
        // Comes after COMMIT, so a failure here reports the commit as failed although its rows are
        // in. The base class then sends them again, which ends in the same rows, because puts
        // overwrite and deletions may match nothing.
        if (sqlite3_wal_checkpoint_v2(c.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
            return c.Error();
        return std::nullopt;
    };
    if (changes.empty()) return durable ? sync() : std::nullopt;
    auto write = [&]() -> bool {
        if (!c.Exec("BEGIN")) return error = c.Error(), false;
        // Goes first so that later writes survive: after DeleteAll and SetInt("coins", 5) the
        // tables are emptied, then the one row is inserted.
        if (changes.eraseAll && !(c.Run(c.eraseAll, error) && c.Run(c.eraseAllPieces, error) && c.Run(c.eraseAllPoses, error)))
            return false;
        for (const auto& [key, value] : changes.values) {
            if (!value) {
                // SQLITE_STATIC lets SQLite use the bytes without copying them, which is sound
                // because `changes` outlives the run.
                sqlite3_bind_text(c.erase.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                if (!c.Run(c.erase, error)) return false;
                continue;
            }
            sqlite3_stmt* s = c.upsert.get();
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (const int* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(s, 2, kInt);
                sqlite3_bind_int(s, 3, *i);
            } else if (const float* f = std::get_if<float>(&*value)) {
                sqlite3_bind_int(s, 2, kFloat);
                // A float such as 0.1f widens to a double without rounding, so the cast back at
                // load gives the same float.
                sqlite3_bind_double(s, 3, static_cast<double>(*f));
            } else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_int(s, 2, kText);
                sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
            if (!c.Run(c.upsert, error)) return false;
        }
        // Done before the rows below, so pieces added to a heap after it was erased go in once the
        // old ones are gone.
        for (const std::string& heap : changes.erasedHeaps) {
            for (const Statement* s : {&c.eraseHeapPoses, &c.eraseHeapPieces}) {
                sqlite3_bind_text(s->get(), 1, heap.data(), static_cast<int>(heap.size()), SQLITE_STATIC);
                if (!c.Run(*s, error)) return false;
            }
        }
        for (const auto& [row, piece] : changes.pieces) {
            auto bindBlob = [](const Statement& s, int index, const Bytes& bytes) {
                sqlite3_bind_blob(s.get(), index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
            };
            switch (piece.kind) {
                // The same row number goes into both tables, and the upserts serve a new piece and
                // a changed one alike.
                case PieceChange::Kind::Put:
                    sqlite3_bind_int64(c.putPiece.get(), 1, row);
                    sqlite3_bind_text(c.putPiece.get(), 2, piece.heap.data(), static_cast<int>(piece.heap.size()),
                                      SQLITE_STATIC);
                    sqlite3_bind_text(c.putPiece.get(), 3, piece.id.data(), static_cast<int>(piece.id.size()),
                                      SQLITE_STATIC);
                    bindBlob(c.putPiece, 4, piece.record);
                    sqlite3_bind_int64(c.putPose.get(), 1, row);
                    bindBlob(c.putPose, 2, piece.pose);
                    if (!c.Run(c.putPiece, error) || !c.Run(c.putPose, error)) return false;
                    break;
                case PieceChange::Kind::Pose:
                    sqlite3_bind_int64(c.setPose.get(), 1, row);
                    bindBlob(c.setPose, 2, piece.pose);
                    if (!c.Run(c.setPose, error)) return false;
                    break;
                // A piece put and erased between two commits has no row in the file; the deletions
                // then match nothing and still succeed.
                case PieceChange::Kind::Erase:
                    sqlite3_bind_int64(c.erasePiece.get(), 1, row);
                    sqlite3_bind_int64(c.erasePose.get(), 1, row);
                    if (!c.Run(c.erasePiece, error) || !c.Run(c.erasePose, error)) return false;
                    break;
            }
        }
        engine::CrashPoint("frame.commit");  // everything written, nothing committed
        if (!c.Exec("COMMIT")) return error = c.Error(), false;
        return true;
    };
    if (!write()) {
        // Some errors, a full disk among them, can make SQLite roll back by itself, and a ROLLBACK
        // would then fail. Otherwise the transaction must be ended here, or the next BEGIN would
        // fail inside it. The reason is already in `error`, so this call cannot replace it.
        if (!sqlite3_get_autocommit(c.db)) c.Exec("ROLLBACK");
        return error;
    }
    // A checkpoint cannot run inside the connection's own write transaction, so it waits for the
    // COMMIT.
    return durable ? sync() : std::nullopt;
}

}  // namespace platform
