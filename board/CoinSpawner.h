// Drops pieces onto the board from above: the coin of a tap, slot prizes
// (cash and coin pieces), the big coin of the shake item, fruits and the
// super-shake piece. Its own transform is the drop zone: pieces fall from
// its world position; the zone reaches offsetWidth towards the ledge (lower
// x) and its local scale z wide.
//
//   spawner->SpawnCoin(tapPoint);   // a tap: draws the coin, registers it on the court
//   spawner->PopFruit(6);           // fruit 6 (coin ID 15), no court bookkeeping
//
// Size codes: 0 the template's own size, 1..3 the size of template entry
// code - 1, kMaxSizeCode MaxSize. Pieces with court bookkeeping draw their
// reward ID from the economy; the others carry reward ID 0.
#pragma once

#include <optional>

#include "economy/CoinCtrl.h"
#include "economy/PieceTrace.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

class CoinSpawner : public engine::Component {
public:
    static constexpr int kMaxSizeCode = 10;
    // Local scale of a max-size piece (the pieces' axis is y, so the thickness is y).
    static constexpr engine::Vector3 MaxSize{1.8f, 2.2f, 1.8f};
    static constexpr int kFruitIDOffset = CoinCtrl::kFruitCoinOffset;  // fruit f is coin ID f + 9
    static constexpr int kSuperShakeCoinID = CoinCtrl::kSuperShakeCoinID;

    bool spawnRandomLocations = false;  // taps drop at a random lateral point instead of under the finger
    float offsetWidth = 2.0f;           // depth of the zone taps may drop into, towards the ledge (units)

    void SpawnCoin(engine::Vector3 position);
    void PopRamdomObj(int iconID, int size);
    void PopRamdomObjMaxSize(int iconID);
    void PopCashCoin();
    void PopCoinCoin();
    void PopBigCoin();
    void PopFruit(int fruitID);
    void PopSuperShake();
    // A chosen piece dropped at a world point: a coin (1..9) with court
    // bookkeeping and a random tilt as a tap's coin, a fruit (10..33) or the
    // super-shake piece (34) without, as PopFruit and PopSuperShake drop
    // them. False for another ID.
    bool PopPieceAt(int iconID, engine::Vector3 at);

    // (X, Y, z) with z uniform across the zone's width.
    engine::Vector3 RandomDropPoint() const;
    // The tap's depth clamped into [X - offsetWidth, X]; its lateral position kept.
    engine::Vector3 TapDropPoint(engine::Vector3 tap) const;
    // Euler (a, b, 9°), a in 40..129 and b in 0..359 drawn as integers, a first;
    // the angles are those of a piece whose axis is z, so y is turned onto z first.
    static engine::Quaternion RandomTilt();

private:
    // Instantiates template entry `templateIndex` at the top of the scene and
    // gives it its IDs; without a rotation it keeps the template's own.
    engine::GameObject* Drop(size_t templateIndex, int coinID, int rewardID, engine::Vector3 at,
                             std::optional<engine::Quaternion> rotation, int size, PieceOrigin origin);
    // PopRamdomObj, telling where the piece came from.
    void PopRandom(int iconID, int size, PieceOrigin origin);
};
