/*
 * Keeps an in-memory map of piece records in step with rows in the settings store, and fills the
 * board from saved rows or from a layout. A row has two parts: addCoin writes the record and the
 * pose, while saveCoinData later refreshes the pose alone. loadSavedCoinData converts an old heap,
 * reads the rows, instantiates the pieces and then corrects the economy's counters from them.
 * LoadPreCoins works the other way round: the economy supplies the coin IDs first, and each laid
 * piece is registered with it.
 */
#include "board/SaveManager.h"

#include <algorithm>
#include <optional>

#include "board/BoardStats.h"
#include "board/CoinEffect.h"
#include "board/CoinManager.h"
#include "board/CoinSpawner.h"
#include "common/Log.h"
#include "common/SettingsSerialize.h"
#include "economy/CoinCtrl.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "platform/Platform.h"

namespace {

using SavedHeap = std::map<std::string, CoinData>;

platform::Bytes Bytes(const BinaryWriter& out) { return {out.bytes().begin(), out.bytes().end()}; }

platform::Bytes RecordBytes(const CoinData& record) {
    BinaryWriter out;
    out.Write(record);
    return Bytes(out);
}

// Serializes the pose apart from the rest of the record, so the periodic save can update it
// without rewriting the whole row.
platform::Bytes PoseBytes(const CoinData& record) {
    BinaryWriter out;
    record.WritePose(out);
    return Bytes(out);
}

std::string Quote(const std::string& id) { return "\"" + id + "\""; }

// A heap saved by earlier builds as one value under the heap's key: moved into
// the piece table, in the same frame, and the value deleted. A value that
// cannot be read is deleted with SettingsSerialize's warning and moves nothing.
void MoveOldSave(platform::SettingsStore& store, const std::string& heap) {
    // The old key is deleted below, so once a heap has been moved later loads return here.
    if (!store.HasKey(heap)) return;
    std::optional<SavedHeap> old = SettingsSerialize<SavedHeap>::Load(heap);
    store.DeleteKey(heap);
    if (!old) return;
    // Rows already in the table are cleared first, so the heap ends up holding the old save's
    // pieces and no mixture of the two.
    store.ErasePieces(heap);
    for (const auto& [key, record] : *old)
        if (!record.id.empty()) store.PutPiece(heap, record.id, RecordBytes(record), PoseBytes(record));
    Log::print("Board save: moved the saved heap into the piece table", old->size());
}

// The stored pieces that can be read, in id order; a row that cannot is
// dropped with a warning.
std::vector<CoinData> ReadPieces(platform::SettingsStore& store, const std::string& heap) {
    std::vector<CoinData> records;
    for (const platform::StoredPiece& row : store.Pieces(heap)) {
        CoinData record;
        BinaryReader in(row.record), pose(row.pose);
        // A row counts as readable only if both parts decode with no bytes left over and the id
        // inside the record equals the row's id. The pose is read into the record last because its
        // part of the row is the one refreshed while the game runs.
        if (!in.Read(record) || !in.AtEnd() || !record.ReadPose(pose) || !pose.AtEnd() || record.id != row.id) {
            engine::Debug::LogWarning("Board save: piece " + Quote(row.id) + " cannot be read: dropped");
            store.ErasePiece(heap, row.id);
            continue;
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace

std::string SaveManager::SaveKey() { return engine::Runtime::Current().activeScene() + "_CoinSaveData"; }

void SaveManager::Awake() {
    // Loading has to come after Awake, since this would discard the restored entries.
    savedCoins.clear();
    StartSequence(PeriodicSave());
}

engine::Sequence SaveManager::PeriodicSave() {
    co_await engine::Wait(kFirstSaveDelay);
    for (;;) {
        saveCoinData();
        co_await engine::Wait(kSaveInterval);
    }
}

void SaveManager::saveCoinData() {
    platform::SettingsStore& store = platform::Settings();
    const std::string heap = SaveKey();
    // The store writes a pose only when it differs from the one it holds.
    for (const auto& [id, record] : savedCoins) store.SetPiecePose(heap, id, PoseBytes(*record));
}

void SaveManager::addCoin(const std::shared_ptr<CoinData>& coinData) {
    if (!coinData || coinData->id.empty()) return;
    // emplace reports false for an id already in the map, so a repeated call keeps the first
    // record and writes no second row.
    if (savedCoins.emplace(coinData->id, coinData).second)
        platform::Settings().PutPiece(SaveKey(), coinData->id, RecordBytes(*coinData), PoseBytes(*coinData));
}

// Swaps the pointer in memory and writes nothing. The next saveCoinData takes the pose from the
// new record; without the swap it would go on saving the pose of the old one.
void SaveManager::updateCoin(const std::shared_ptr<CoinData>& coinData) {
    if (!coinData) return;
    if (auto it = savedCoins.find(coinData->id); it != savedCoins.end()) it->second = coinData;
}

void SaveManager::Remove(const CoinData& coinData) {
    // The table is touched only when the map held the id, so removing the same piece twice, or
    // after ClearAll, does nothing.
    if (savedCoins.erase(coinData.id) > 0) platform::Settings().ErasePiece(SaveKey(), coinData.id);
}

void SaveManager::ClearAll() {
    savedCoins.clear();
    platform::Settings().ErasePieces(SaveKey());
}

// Rebuilds the saved heap in a fixed order: old format into the table, table into records, records
// into pieces, pieces into the court counters. Each step reads what the one before it left.
void SaveManager::loadSavedCoinData() {
    platform::SettingsStore& store = platform::Settings();
    const std::string heap = SaveKey();
    MoveOldSave(store, heap);
    savedCoins.clear();
    const std::vector<engine::Template>* templates = coinManager ? &coinManager->coinTemplates : nullptr;
    engine::Transform* field = coinPlayField ? &coinPlayField->transform() : nullptr;
    // Template 0 stands in for unusable coin IDs and sizes below, so without it no row is read.
    if (templates && !templates->empty() && (*templates)[0]) {
        for (const CoinData& record : ReadPieces(store, heap)) {
            // Coin IDs count from 1 and templates from 0, so ID 5 uses index 4. Clamping happens
            // before the cast, because a negative value would turn into a huge index; IDs of 0 or
            // less therefore take template 0 without a warning.
            size_t index = static_cast<size_t>(std::max(0, record.coinID - 1));
            if (index >= templates->size() || !(*templates)[index]) {
                engine::Debug::LogWarning("Board save: piece " + Quote(record.id) + " has coin ID " +
                                          std::to_string(record.coinID) + ", which has no template: restored from template 0");
                index = 0;
            }
            engine::GameObject* piece = engine::Instantiate((*templates)[index], field);
            auto* coin = piece ? piece->GetComponent<CoinEffect>() : nullptr;
            if (!coin) continue;
            piece->transform().SetLocalPosition({record.posX, record.posY, record.posZ});
            piece->transform().SetRotation(
                engine::Quaternion(record.rotX, record.rotY, record.rotZ, record.rotW).normalized());
            // The special code is tested first so that it is not taken for a template number.
            // Otherwise a positive size borrows the scale of that template, so size 3 uses the
            // scale at index 2 whatever the coin ID is, and size 0 keeps the scale the piece was
            // instantiated with.
            if (record.coinSize == CoinSpawner::kMaxSizeCode) {
                piece->transform().SetLocalScale(CoinSpawner::MaxSize);
            } else if (record.coinSize > 0) {
                size_t sizeIndex = static_cast<size_t>(record.coinSize - 1);
                if (sizeIndex >= templates->size() || !(*templates)[sizeIndex]) {
                    engine::Debug::LogWarning("Board save: piece " + Quote(record.id) + " has size " +
                                              std::to_string(record.coinSize) +
                                              ", which has no template: the size of template 0");
                    sizeIndex = 0;
                }
                piece->transform().SetLocalScale((*templates)[sizeIndex].localScale);
            } else if (record.coinSize < 0) {
                engine::Debug::LogWarning("Board save: piece " + Quote(record.id) + " has size " +
                                          std::to_string(record.coinSize) + ": its template's own size");
            }
            coin->CloneData(record);
            coin->traceIndex = BoardStats::Get().Join(record.coinID, PieceOrigin::Restored);
            coin->updateCoinData();
            // Entered directly and not through addCoin, because the row is already in the table.
            // The map shares the piece's own record, which is what saveCoinData reads the pose
            // from.
            savedCoins[record.id] = coin->coinData;
        }
    }
    BoardStats::Get().restored += static_cast<int64_t>(savedCoins.size());
    // Runs even when nothing was restored, so court counts with no pieces behind them are
    // corrected too.
    MatchCourtCounters();
}

void SaveManager::MatchCourtCounters() {
    CoinCtrl* coins = CoinCtrl::sInstance;
    if (!coins) return;
    // One slot per ID, with ID 1 at index 0. IDs outside the economy's ranges are left out of the
    // tally, as they would index past the vectors.
    std::vector<int> coinCounts(CoinCtrl::MaxCoinAmount, 0), rewardCounts(CoinCtrl::MaxRewardID, 0);
    for (const auto& [id, record] : savedCoins) {
        if (record->coinID >= 1 && record->coinID <= CoinCtrl::MaxCoinAmount) ++coinCounts[record->coinID - 1];
        if (record->rewardID >= 1 && record->rewardID <= CoinCtrl::MaxRewardID) ++rewardCounts[record->rewardID - 1];
    }
    // Corrects one counter through the economy's own add and collect calls, one piece at a time.
    // With 7 counted and 5 on the board, take runs twice; at most one of the two loops does any
    // work.
    auto match = [](const char* what, int id, int counted, int onBoard, auto add, auto take) {
        if (counted == onBoard) return;
        engine::Debug::LogWarning(std::string("Court count of ") + what + " " + std::to_string(id) + " was " +
                                  std::to_string(counted) + " but the restored board holds " +
                                  std::to_string(onBoard) + ": set from the board");
        for (; counted < onBoard; ++counted) add();
        for (; counted > onBoard; --counted) take();
    };
    for (int c = 1; c <= CoinCtrl::MaxCoinAmount; ++c) {
        // useCoinAmount may be shorter than MaxCoinAmount; an ID beyond its end counts as 0.
        const int counted = static_cast<size_t>(c - 1) < coins->useCoinAmount.size() ? coins->useCoinAmount[c - 1] : 0;
        match("coin", c, counted, coinCounts[c - 1], [&] { coins->AddCoinOnTheCourt(c); },
              [&] { coins->CollectCoinOnTheCourt(c); });
    }
    for (int r = 1; r <= CoinCtrl::MaxRewardID; ++r)
        match("reward", r, coins->GetRewardAmountInCourt(r), rewardCounts[r - 1],
              [&] { coins->AddRewardIDOnTheCourt(r); }, [&] { coins->CollectRewardIDOnTheCourt(r); });
}

void SaveManager::LoadPreCoins() {
    CoinCtrl* coins = CoinCtrl::sInstance;
    if (!coins || !coinManager || preCoinData.empty()) {
        engine::Debug::LogError("SaveManager.LoadPreCoins: no economy, board manager or pre-coin layout");
        return;
    }
    const std::vector<engine::Template>& templates = coinManager->coinTemplates;
    engine::Transform* field = coinPlayField ? &coinPlayField->transform() : nullptr;
    // The upper bound must be exclusive for the index to stay in range; with a single layout the
    // draw is 0.
    const PreCoinData& layout = preCoinData[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(preCoinData.size())))];
    // One coin ID for each piece, bases and stacked pieces alike, consumed in layout order through
    // idx below.
    const std::vector<int> list = coins->ResetAllCoin(layout.PieceCount());
    // One piece of the layout: registered on the court with a reward drawn for its own coin ID.
    auto lay = [&](const engine::Template& t, int iconID, engine::Vector3 at, engine::Quaternion rotation, bool log) {
        engine::GameObject* piece = engine::Instantiate(t, field);
        if (!piece) return;
        piece->transform().SetLocalPosition(at);
        piece->transform().SetLocalRotation(rotation);
        if (log) Log::print("iconid", iconID);
        // Registration comes first because it returns the reward ID that UpdateCoinID stores in
        // the piece.
        const int rewardID = coins->RegisterPiece(iconID);
        if (auto* coin = piece->GetComponent<CoinEffect>()) {
            coin->traceIndex = BoardStats::Get().Join(iconID, PieceOrigin::Layout);
            coin->UpdateCoinID(iconID, rewardID, 0);
        }
    };
    size_t idx = 0;
    for (const PreCoinPos& p : layout.list) {
        if (idx >= list.size()) break;
        const int iconID = list[idx];
        const size_t index = static_cast<size_t>(iconID - 1);
        if (iconID < 1 || index >= templates.size() || !templates[index]) {
            engine::Debug::LogError("SaveManager.LoadPreCoins: no template for coin ID " + std::to_string(iconID));
            // A skipped stack still uses up its IDs, so later stacks keep their places in the
            // list. At idx 4 with amount 2, the next stack starts at 7.
            idx += static_cast<size_t>(p.amount) + 1;
            continue;
        }
        // Every piece of a stack looks like its base piece and carries its own coin ID.
        const engine::Template& t = templates[index];
        // The mesh bounds are unscaled, so the template's y scale is applied here. A mesh 0.2 high
        // at scale 1.5 gives a step of 0.3, and a base at y 1 carries pieces at 1.3 and 1.6.
        const float step = t.meshBounds.size().y * t.localScale.y;
        const engine::Quaternion rotation = p.Rotation();
        lay(t, iconID, {p.x, p.y, p.z}, rotation, true);
        float y = p.y + step;
        // amount counts the pieces above the base, so a stack uses amount + 1 IDs. The second
        // condition cuts the stack short when the list runs out.
        for (int k = 0; k < p.amount && idx + static_cast<size_t>(k) + 1 < list.size(); ++k) {
            lay(t, list[idx + static_cast<size_t>(k) + 1], {p.x, y, p.z}, rotation, false);
            y += step;
        }
        idx += static_cast<size_t>(p.amount) + 1;
    }
    coins->LogCoinList();
}
