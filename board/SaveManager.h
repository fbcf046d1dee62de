// The board store: the records of every piece on the board by GUID, written
// to the settings store under "<scene>_CoinSaveData" ("Main_CoinSaveData")
// as a dictionary GUID -> CoinData through SettingsSerialize. It saves 1 s
// after the board starts and every 5 s after that, at once when asked
// (saveData after a tap, ClearAll), and at the end of every frame in which a
// piece joined or left the store, so a restart never brings back a piece
// that was credited and never loses one that was paid for.
//
//   saveManager->loadSavedCoinData();     // board start-up: rebuild the saved heap
//   if (saveManager->savedCoins.empty()) saveManager->LoadPreCoins();
//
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
#include "board/PreCoinData.h"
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

    // The settings-store key of the heap: the active scene's name + "_CoinSaveData".
    static std::string SaveKey();

    void Awake() override;
    void LateUpdate() override;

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

    bool piecesChanged_ = false;  // a piece joined or left since the last save
};
