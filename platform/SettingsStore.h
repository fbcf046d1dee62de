// The persistent key-value settings store: int, float and text values by key,
// and a table of the store's own for the pieces of the board's heap.
//
//   platform::SettingsStore& store = platform::Settings();
//   store.SetInt("login_days", store.GetInt("login_days") + 1);
//   if (store.GetString("last_loginTime", "0") == "0") ...
//   store.Save();     // the frame's commit is to be made durable on disk
//   store.Commit();   // the end of the frame (platform::FrameCommit does it)
//
// The frame is the transaction: every write lands in memory at once (a Get
// sees it) and goes to the file with the next Commit, all of it in one
// transaction, so a killed process leaves the state of the end of some frame,
// whole. A commit with nothing written since the last one writes nothing; a
// write that sets the value already held is not a write. Commit only where the
// writes so far describe a whole state: at the end of a frame, or at its very
// start (engine::FrameStart) where nothing of the frame has been written yet.
//
// A commit that fails (disk full, file made read-only, I/O error) keeps its
// writes pending and gives false; commitError() says why until a later
// commit, which tries them again with everything written since, succeeds.
//
// Values are typed: a Get of a key that holds a value of another type gives
// the default, and a Set replaces the value and its type.
//
// Pieces: one row per piece of a heap (named by the board's save key),
// keyed by the piece's id. `record` is the piece as the board wrote it when
// it joined; `pose` its latest placement, kept apart so that the periodic
// pose update writes only the small pose rows.
//
//   store.PutPiece("Main_CoinSaveData", id, recordBytes, poseBytes);
//   store.SetPiecePose("Main_CoinSaveData", id, poseBytes);   // a piece that is gone is skipped
//   store.ErasePiece("Main_CoinSaveData", id);
//   for (const platform::StoredPiece& p : store.Pieces("Main_CoinSaveData")) ...
//
// Implementations load what the file holds at open (LoadValue, LoadPiece)
// and write one commit's changes (WriteChanges). Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using SettingsValue = std::variant<int, float, std::string>;
using Bytes = std::vector<uint8_t>;

struct StoredPiece {
    std::string id;
    Bytes record;
    Bytes pose;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value) { Put(key, SettingsValue(value)); }
    void SetFloat(std::string_view key, float value) { Put(key, SettingsValue(value)); }
    void SetString(std::string_view key, std::string_view value) { Put(key, SettingsValue(std::string(value))); }
    bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    void DeleteKey(std::string_view key);
    // Every value and every piece.
    void DeleteAll();
    // Every key with its value, in key order (for inspection; the game reads
    // keys by name).
    std::vector<std::pair<std::string, SettingsValue>> Entries() const;

    void PutPiece(std::string_view heap, std::string_view id, std::span<const uint8_t> record,
                  std::span<const uint8_t> pose);
    void SetPiecePose(std::string_view heap, std::string_view id, std::span<const uint8_t> pose);
    void ErasePiece(std::string_view heap, std::string_view id);
    void ErasePieces(std::string_view heap);
    // The heap's pieces in id order.
    std::vector<StoredPiece> Pieces(std::string_view heap) const;
    size_t PieceCount(std::string_view heap) const;

    // Writes everything since the last commit as one transaction. True when
    // it is in the file (or there was nothing to write).
    bool Commit();
    // Asks that the next commit be synced to the disk, not only safe from a
    // killed process; commits nothing itself.
    void Save() {
        durableRequested_ = true;
        ++saveRequests_;
    }
    bool HasPendingWrites() const;
    // Why the last commit failed; empty while commits succeed.
    const std::string& commitError() const { return commitError_; }
    // Where the store keeps its data, for messages: the file's path.
    virtual std::string location() const = 0;

    // One commit's changes, as WriteChanges receives them. Pieces are rows
    // numbered by the store (`row`), the same number in both piece tables.
    struct PieceChange {
        enum class Kind { Put, Pose, Erase };
        Kind kind = Kind::Put;
        int64_t row = 0;
        std::string heap, id;  // Put only
        Bytes record;          // Put only
        Bytes pose;            // Put and Pose
    };
    struct Changes {
        bool eraseAll = false;                                         // first: every value and piece
        std::map<std::string, std::optional<SettingsValue>> values;    // none: the key was deleted
        std::set<std::string> erasedHeaps;                             // then: every piece of these heaps
        std::map<int64_t, PieceChange> pieces;                         // then: by row
        bool empty() const { return !eraseAll && values.empty() && erasedHeaps.empty() && pieces.empty(); }
    };

protected:
    // What the file holds, at open.
    void LoadValue(std::string key, SettingsValue value);
    void LoadPiece(int64_t row, std::string heap, std::string id, Bytes record, Bytes pose);
    // Writes the changes as one transaction, synced to the disk when
    // `durable` (then `changes` may be empty: the commits so far are to be
    // synced). The reason on failure.
    virtual std::optional<std::string> WriteChanges(const Changes& changes, bool durable) = 0;
    // False for a store that keeps nothing beyond its in-memory copy: its
    // commits then succeed without gathering their changes or calling WriteChanges.
    virtual bool WritesChanges() const { return true; }
    // How often Save() was called.
    int saveRequests() const { return saveRequests_; }

private:
    struct Piece {
        int64_t row;
        Bytes record, pose;
    };
    using Heap = std::map<std::string, Piece, std::less<>>;

    void Put(std::string_view key, SettingsValue value);
    Heap* FindHeap(std::string_view heap);

    // Keys hashed, and looked up by string_view without making a string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    struct Value {
        SettingsValue value;
        uint64_t writtenIn = 0;  // the commit window of its last write
    };
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;  // everything, as of the last write
    // Keys written since the last commit, once each (the keys of values_'s
    // entries, which stay put until erased), and keys deleted since then; the
    // commit reads the written ones' values from values_.
    std::vector<const std::string*> writtenKeys_;
    std::vector<std::string> deletedKeys_;
    uint64_t window_ = 1;  // the commit window: one more after each commit that succeeds
    std::map<std::string, Heap, std::less<>> heaps_;
    int64_t nextRow_ = 1;
    Changes pending_;
    bool durableRequested_ = false;
    int saveRequests_ = 0;
    std::string commitError_;
};

}  // namespace platform
