/*
 * Creates pieces above the board, all of them through Drop, which picks the template, places and
 * sizes the piece, and joins it to the trace and the store. The callers differ in where the coin
 * ID comes from, whether CoinCtrl registers the piece for a reward ID, and whether it is tilted.
 * Templates are read from CoinManager::sInstance, so nothing drops before the manager has started.
 * Statistics count a piece only when Drop returns one.
 */
#include "board/CoinSpawner.h"

#include <algorithm>
#include <string>

#include "board/BoardStats.h"
#include "board/CoinEffect.h"
#include "board/CoinManager.h"
#include "common/AudioManager.h"
#include "common/Log.h"
#include "economy/CoinCtrl.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Template.h"

namespace {
// Turns a piece's y axis onto z, where the tilt angles expect its axis.
const engine::Quaternion kAxisYOntoZ = engine::Quaternion::Euler(90, 0, 0);
}  // namespace

// Half the scale lies on either side of the centre: z 1 with scale 4 gives a z between -1 and 3.
engine::Vector3 CoinSpawner::RandomDropPoint() const {
    const engine::Vector3 p = transform().position();
    const float half = transform().localScale().z * 0.5f;
    return {p.x, p.y, engine::Random::Range(p.z - half, p.z + half)};
}

// With the spawner at x 5 and offsetWidth 2, taps at x 6, 4 and 1 drop at 5, 4 and 3. Height comes
// from the spawner, not the tap.
engine::Vector3 CoinSpawner::TapDropPoint(engine::Vector3 tap) const {
    const engine::Vector3 p = transform().position();
    return {std::max(p.x - offsetWidth, std::min(tap.x, p.x)), p.y, tap.z};
}

engine::Quaternion CoinSpawner::RandomTilt() {
    const int a = engine::Random::Range(40, 130);
    const int b = engine::Random::Range(0, 360);
    // The right-hand rotation applies first, so the axis is on z before the tilt turns it.
    return engine::Quaternion::Euler(static_cast<float>(a), static_cast<float>(b), 9) * kAxisYOntoZ;
}

engine::GameObject* CoinSpawner::Drop(size_t templateIndex, int coinID, int rewardID, engine::Vector3 at,
                                      std::optional<engine::Quaternion> rotation, int size, PieceOrigin origin) {
    CoinManager* board = CoinManager::sInstance;
    // The index is unsigned, so a coin ID of 0 wraps to a huge value and is turned away here too.
    if (!board || templateIndex >= board->coinTemplates.size() || !board->coinTemplates[templateIndex]) {
        engine::Debug::LogError("CoinSpawner: no template for coin ID " + std::to_string(coinID));
        return nullptr;
    }
    const std::vector<engine::Template>& templates = board->coinTemplates;
    // Made without a parent, so the position and rotation set below are world values; the piece
    // moves under the play field in its own Start.
    engine::GameObject* piece = engine::Instantiate(templates[templateIndex], nullptr);
    if (!piece) return nullptr;
    piece->transform().SetPosition(at);
    if (rotation) piece->transform().SetRotation(*rotation);
    // Size 2 copies the scale of entry 1, whatever the piece's own template. Codes other than 1 to
    // 3 and kMaxSizeCode keep the template's scale.
    if (size >= 1 && size <= 3 && static_cast<size_t>(size - 1) < templates.size())
        piece->transform().SetLocalScale(templates[static_cast<size_t>(size - 1)].localScale);
    else if (size == kMaxSizeCode)
        piece->transform().SetLocalScale(MaxSize);
    if (auto* coin = piece->GetComponent<CoinEffect>()) {
        coin->traceIndex = BoardStats::Get().Join(coinID, origin);
        // Last, because it stores the piece's pose and puts the record in the store, where a save
        // in this frame can find it.
        coin->UpdateCoinID(coinID, rewardID, size);
    }
    return piece;
}

void CoinSpawner::SpawnCoin(engine::Vector3 position) {
    if (!CoinCtrl::sInstance) return;
    const int coinID = CoinCtrl::sInstance->CreateClickCoin();
    Log::print(coinID, "iconID");
    const engine::Vector3 at = spawnRandomLocations ? RandomDropPoint() : TapDropPoint(position);
    const int rewardID = CoinCtrl::sInstance->RegisterPiece(coinID);
    // Coin IDs count from 1 and templates from 0. Taps add to dropped, other pieces to popped.
    if (Drop(static_cast<size_t>(coinID - 1), coinID, rewardID, at, RandomTilt(), 0, PieceOrigin::Tap))
        BoardStats::Get().dropped += 1;
}

void CoinSpawner::PopRamdomObj(int iconID, int size) { PopRandom(iconID, size, PieceOrigin::CoinPrize); }

void CoinSpawner::PopRandom(int iconID, int size, PieceOrigin origin) {
    if (!CoinCtrl::sInstance) return;
    const engine::Vector3 at = RandomDropPoint();
    const int rewardID = CoinCtrl::sInstance->RegisterPiece(iconID);
    if (Drop(static_cast<size_t>(iconID - 1), iconID, rewardID, at, RandomTilt(), size, origin))
        BoardStats::Get().popped += 1;
}

void CoinSpawner::PopRamdomObjMaxSize(int iconID) {
    if (!CoinCtrl::sInstance) return;
    const engine::Vector3 at = RandomDropPoint();
    const int rewardID = CoinCtrl::sInstance->RegisterPiece(iconID);
    // No rotation is passed, so a big coin keeps its template's pose instead of a random tilt.
    if (Drop(static_cast<size_t>(iconID - 1), iconID, rewardID, at, std::nullopt, kMaxSizeCode, PieceOrigin::BigCoin))
        BoardStats::Get().popped += 1;
}

void CoinSpawner::PopCashCoin() {
    CoinCtrl* coins = CoinCtrl::sInstance;
    if (!coins) return;
    // CoinCtrl decides both the coin ID and the size of a cash piece; coin prizes get only an ID
    // and use size 0.
    const CoinCtrl::CashPrizePiece piece = coins->TakeCashPrizePiece();
    PopRandom(piece.coinID, piece.size, PieceOrigin::CashPrize);
}

void CoinSpawner::PopCoinCoin() {
    CoinCtrl* coins = CoinCtrl::sInstance;
    if (!coins) return;
    PopRandom(coins->TakeCoinPrizePiece(), 0, PieceOrigin::CoinPrize);
}

void CoinSpawner::PopBigCoin() {
    CoinCtrl* coins = CoinCtrl::sInstance;
    if (!coins) return;
    const int coinID = coins->GetShakeItemID();
    // An ID of 0 or below drops nothing.
    if (coinID > 0) PopRamdomObjMaxSize(coinID);
}

void CoinSpawner::PopFruit(int fruitID) {
    // Fruit 6 becomes coin ID 15 and uses template entry 14. Its reward ID is 0, as no piece is
    // registered.
    const int coinID = fruitID + kFruitIDOffset;
    if (Drop(static_cast<size_t>(fruitID + kFruitIDOffset - 1), coinID, 0, RandomDropPoint(), std::nullopt, 0,
             PieceOrigin::Fruit))
        BoardStats::Get().popped += 1;
    AudioManager::PlaySoundStatic("fruit_drop");
}

void CoinSpawner::PopSuperShake() {
    if (Drop(kSuperShakeCoinID - 1, kSuperShakeCoinID, 0, RandomDropPoint(), std::nullopt, 0, PieceOrigin::SuperShake))
        BoardStats::Get().popped += 1;
    AudioManager::PlaySoundStatic("fruit_drop");
}

bool CoinSpawner::PopPieceAt(int iconID, engine::Vector3 at) {
    // The range is checked before RegisterPiece, so an invalid ID leaves the court bookkeeping
    // untouched.
    if (!CoinCtrl::sInstance || iconID < 1 || iconID > kSuperShakeCoinID) return false;
    const bool coin = iconID <= CoinCtrl::MaxCoinAmount;
    const int rewardID = coin ? CoinCtrl::sInstance->RegisterPiece(iconID) : 0;
    // Fruits and the super-shake piece get no rotation, which makes Drop keep the template's own.
    const std::optional<engine::Quaternion> tilt = coin ? std::optional(RandomTilt()) : std::nullopt;
    if (!Drop(static_cast<size_t>(iconID - 1), iconID, rewardID, at, tilt, 0, PieceOrigin::Placed)) return false;
    BoardStats::Get().popped += 1;
    if (!coin) AudioManager::PlaySoundStatic("fruit_drop");
    return true;
}
