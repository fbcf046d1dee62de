/*
 * Answers reads from an in-memory copy of the values and pieces, and gathers what changed until
 * Commit hands it to WriteChanges as one set. Changed keys are only listed, and their values are
 * collected at the commit; piece changes go straight into pending_, one per row, so a later change
 * to a row replaces or amends the earlier one. A failed commit clears nothing, so the next one
 * carries the same changes together with the newer ones.
 */
#include "platform/SettingsStore.h"

#include <algorithm>
#include <cstring>

#include "engine/Debug.h"

namespace platform {

namespace {

// The same value of the same type; floats by their bits, so that -0 and NaN
// are written as they are.
bool SameValue(const SettingsValue& a, const SettingsValue& b) {
    // The types are compared first, so std::get<float>(b) below cannot throw, and an int 1
    // replaced by a float 1.0 counts as a change.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        return std::memcmp(f, &g, sizeof g) == 0;
    }
    return a == b;
}

bool SameBytes(const Bytes& held, std::span<const uint8_t> bytes) {
    return held.size() == bytes.size() && std::equal(held.begin(), held.end(), bytes.begin());
}

}  // namespace

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    // get_if gives null for a value of another type, so a missing key and a mistyped one both end
    // in the default.
    const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second.value);
    return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    const float* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second.value);
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second.value);
    return value ? *value : std::string(defaultValue);
}

// Stores the value at once and lists its key once per commit window. With window_ at 5, the first
// change sets writtenIn to 5 and lists the key; a second change only replaces the value.
void SettingsStore::Put(std::string_view key, SettingsValue value) {
    auto it = values_.find(key);
    if (it != values_.end() && SameValue(it->second.value, value)) return;
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Value{std::move(value), window_}).first;
        writtenKeys_.push_back(&it->first);
        return;
    }
    it->second.value = std::move(value);
    if (it->second.writtenIn != window_) {
        it->second.writtenIn = window_;
        writtenKeys_.push_back(&it->first);
    }
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // The list points at the key inside the entry about to be erased, so that pointer must go
    // first or Commit would read a dead string.
    if (it->second.writtenIn == window_)
        writtenKeys_.erase(std::find(writtenKeys_.begin(), writtenKeys_.end(), &it->first));
    deletedKeys_.emplace_back(key);
    values_.erase(it);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    heaps_.clear();
    writtenKeys_.clear();
    deletedKeys_.clear();
    // Replaces whatever was pending, since erasing everything covers it. Writes made later are
    // applied after the erasure, and nextRow_ runs on, so new pieces still get fresh rows.
    pending_ = Changes{.eraseAll = true};
}

SettingsStore::Heap* SettingsStore::FindHeap(std::string_view heap) {
    auto it = heaps_.find(heap);
    return it == heaps_.end() ? nullptr : &it->second;
}

// A known id keeps its row; a new one takes the next number. A piece erased and put again
// therefore has two changes pending, say an Erase for row 7 and a Put for row 12, and neither
// replaces the other.
void SettingsStore::PutPiece(std::string_view heap, std::string_view id, std::span<const uint8_t> record,
                             std::span<const uint8_t> pose) {
    auto heapIt = heaps_.find(heap);
    if (heapIt == heaps_.end()) heapIt = heaps_.emplace(std::string(heap), Heap()).first;
    auto it = heapIt->second.find(id);
    if (it != heapIt->second.end() && SameBytes(it->second.record, record) && SameBytes(it->second.pose, pose)) return;
    if (it == heapIt->second.end())
        it = heapIt->second.emplace(std::string(id), Piece{.row = nextRow_++}).first;
    Piece& piece = it->second;
    piece.record.assign(record.begin(), record.end());
    piece.pose.assign(pose.begin(), pose.end());
    pending_.pieces[piece.row] = PieceChange{.kind = PieceChange::Kind::Put,
                                             .row = piece.row,
                                             .heap = std::string(heap),
                                             .id = std::string(id),
                                             .record = piece.record,
                                             .pose = piece.pose};
}

void SettingsStore::SetPiecePose(std::string_view heap, std::string_view id, std::span<const uint8_t> pose) {
    Heap* pieces = FindHeap(heap);
    auto it = pieces ? pieces->find(id) : Heap::iterator();
    if (!pieces || it == pieces->end() || SameBytes(it->second.pose, pose)) return;
    Piece& piece = it->second;
    piece.pose.assign(pose.begin(), pose.end());
    // Only the pose of a pending change is replaced: a new piece's Put must stay a Put, or its
    // record would not reach the file. It cannot be an Erase, because an erased piece is no longer
    // held and its row is not handed out again.
    auto change = pending_.pieces.find(piece.row);
    if (change != pending_.pieces.end())
        change->second.pose = piece.pose;  // a Put or a Pose not yet written
    else
        pending_.pieces[piece.row] = PieceChange{.kind = PieceChange::Kind::Pose, .row = piece.row, .pose = piece.pose};
}

void SettingsStore::ErasePiece(std::string_view heap, std::string_view id) {
    Heap* pieces = FindHeap(heap);
    auto it = pieces ? pieces->find(id) : Heap::iterator();
    if (!pieces || it == pieces->end()) return;
    const int64_t row = it->second.row;
    pieces->erase(it);
    pending_.pieces[row] = PieceChange{.kind = PieceChange::Kind::Erase, .row = row};
}

// Drops the pending changes of the pieces now in the heap, because WriteChanges erases heaps
// before it applies rows: a Put left behind would bring its piece back. Pieces added later have
// new rows and survive.
void SettingsStore::ErasePieces(std::string_view heap) {
    auto heapIt = heaps_.find(heap);
    if (heapIt == heaps_.end()) return;
    for (const auto& [id, piece] : heapIt->second) pending_.pieces.erase(piece.row);
    pending_.erasedHeaps.insert(heapIt->first);
    heaps_.erase(heapIt);
}

std::vector<StoredPiece> SettingsStore::Pieces(std::string_view heap) const {
    std::vector<StoredPiece> out;
    auto heapIt = heaps_.find(heap);
    if (heapIt == heaps_.end()) return out;
    out.reserve(heapIt->second.size());
    for (const auto& [id, piece] : heapIt->second) out.push_back({id, piece.record, piece.pose});
    return out;
}

size_t SettingsStore::PieceCount(std::string_view heap) const {
    auto heapIt = heaps_.find(heap);
    return heapIt == heaps_.end() ? 0 : heapIt->second.size();
}

std::vector<std::pair<std::string, SettingsValue>> SettingsStore::Entries() const {
    std::vector<std::pair<std::string, SettingsValue>> entries;
    entries.reserve(values_.size());
    for (const auto& [key, v] : values_) entries.emplace_back(key, v.value);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

bool SettingsStore::HasPendingWrites() const {
    return !pending_.empty() || !writtenKeys_.empty() || !deletedKeys_.empty();
}

bool SettingsStore::Commit() {
    if (!HasPendingWrites() && !durableRequested_) return true;
    if (WritesChanges()) {
        // Deleted first: a key deleted and written again since holds its value.
        for (const std::string& key : deletedKeys_) pending_.values[key] = std::nullopt;
        for (const std::string* key : writtenKeys_) pending_.values[*key] = values_.find(*key)->second.value;
        if (std::optional<std::string> error = WriteChanges(pending_, durableRequested_)) {
            commitError_ = error->empty() ? "unknown error" : std::move(*error);
            // The lists, pending_, window_ and the durable request stay as they are. The next
            // Commit gathers the lists again over the same pending_.values, so newer values win.
            return false;
        }
    }
    pending_ = Changes();
    writtenKeys_.clear();
    deletedKeys_.clear();
    // Puts the writtenIn of the held values out of date in one step, without a walk over values_.
    ++window_;
    durableRequested_ = false;
    commitError_.clear();
    return true;
}

// Window 0 lies before the first commit window, so a loaded value does not count as written.
void SettingsStore::LoadValue(std::string key, SettingsValue value) { values_[std::move(key)] = Value{std::move(value), 0}; }

void SettingsStore::LoadPiece(int64_t row, std::string heap, std::string id, Bytes record, Bytes pose) {
    // Keeps new row numbers above those in the file, duplicates included: after rows 3 and 9 the
    // next new piece gets 10.
    nextRow_ = std::max(nextRow_, row + 1);
    Heap& pieces = heaps_[std::move(heap)];
    if (pieces.count(id)) {
        engine::Debug::LogWarning("settings store " + location() + ": piece " + id + " is stored twice; the first is kept");
        // The second row stays out of memory, and the next commit deletes it from the file.
        pending_.pieces[row] = PieceChange{.kind = PieceChange::Kind::Erase, .row = row};
        return;
    }
    pieces.emplace(std::move(id), Piece{.row = row, .record = std::move(record), .pose = std::move(pose)});
}

}  // namespace platform
