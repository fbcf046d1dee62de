// The board store: the records of every piece on the board by GUID, kept in
// the settings store's piece table (one row per piece, heap
// "<scene>_CoinSaveData", "Main_CoinSaveData"). A piece's row is written as it
// joins (addCoin) and removed as it leaves (Remove, ClearAll), so the frame
// that pays for a piece or credits one commits the heap's change with it: a
// restart never brings back a piece that was credited and never loses one
// that was paid for. The poses, which change every frame, are written 1 s
// after the board starts and every 5 s after that (saveCoinData), only those
// that moved.
//
//   saveManager->loadSavedCoinData();     // board start-up: rebuild the saved heap
//   if (saveManager->savedCoins.empty()) saveManager->LoadPreCoins();
//
// A heap saved by earlier builds (one SettingsSerialize value under the heap's
// key) is read once when the board restores and moved into the table.
// Restoring also sets the economy's court counters from the restored pieces
// where they differ (with a warning), so the counters always describe the
// board. Layouts for an empty court are in `preCoinData`; the stack step is
// the template's mesh thickness (its y extent; the pieces' axis is y).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/CoinData.h"
#include "economy/PreCoinData.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
class CoinManager;

class SaveManager : public engine::Component {
public:
    using Store = std::map<std::string, std::shared_ptr<CoinData>>;

    static constexpr double kFirstSaveDelay = 1;  // seconds after the board starts
    static constexpr double kSaveInterval = 5;    // seconds between periodic saves

    engine::Ref<CoinManager> coinManager;               // the template list
    engine::Ref<engine::GameObject> coinPlayField;      // parent of restored and laid pieces
    Store savedCoins;                                   // record id -> the piece's current record
    std::vector<PreCoinData> preCoinData;               // layouts for an empty court, at least one

    // The heap's name in the settings store: the active scene's name + "_CoinSaveData".
    static std::string SaveKey();

    void Awake() override;

    // Writes the poses of the pieces that moved since they were last written.
    void saveCoinData();
    void saveData() { saveCoinData(); }
    void loadSavedCoinData();
    // Adds the record under its id unless that id is in the store.
    void addCoin(const std::shared_ptr<CoinData>& coinData);
    // Replaces the entry of the record's id, only while the store holds it.
    void updateCoin(const std::shared_ptr<CoinData>& coinData);
    void Remove(const CoinData& coinData);
    // Empties the store and saves it.
    void ClearAll();
    // Lays one of the layouts, its coin IDs drawn by the economy.
    void LoadPreCoins();

private:
    engine::Sequence PeriodicSave();
    // Court counters from the pieces in the store, where they differ.
    void MatchCourtCounters();
};
