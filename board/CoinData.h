// The record of one board piece: where it lies, what it is and what it
// carries. The piece (CoinEffect) and the board store (SaveManager) share one
// record; the store writes it to the settings store in this field order:
//
//   posX posY posZ rotX rotY rotZ rotW (float), coinValue (int32),
//   typeOfCoin (int32), id (string), spawnID (int32), objectName (string),
//   coinID rewardID coinSize (int32)
//
// Reading keeps any kind value (kinds outside the list have no effect) and
// refuses a pose that is not finite. The pose alone (the seven floats) has a
// form of its own, which the board store writes apart from the record.
//
//   auto record = std::make_shared<CoinData>();
//   record->id = platform::NewGuid();
#pragma once

#include <cstdint>
#include <string>

#include "common/BinaryReader.h"
#include "common/BinaryWriter.h"

class CoinData {
public:
    // The kind of a piece; the same values as CoinEffect::Effect.
    enum class Effect : int32_t {
        RegularCoin = 0,
        BumperWallCoin = 1,
        BullseyeCoin = 2,
        CashCoin = 3,
        GiftCoin = 4,
        QuakeShakeCoin = 5,
        StopCoin = 6,
        CollectableDonut = 7,
        CollectableCocoDonut = 8,
        CollectableDice = 9,
        CollectableOrangeDice = 10,
        CollectableGoldBar = 11,
        Fruit = 12,
        SuperShake = 13,
    };

    float posX = 0, posY = 0, posZ = 0;            // local position under the play field
    float rotX = 0, rotY = 0, rotZ = 0, rotW = 1;  // world rotation (quaternion)
    int32_t coinValue = 1;
    Effect typeOfCoin = Effect::RegularCoin;
    std::string id;  // GUID text; empty until the piece takes its identity
    int32_t spawnID = 0;
    std::string objectName;
    int32_t coinID = 0;
    int32_t rewardID = 0;  // reward pool carried, 0 or -1 for none
    int32_t coinSize = 0;  // 0 template size, 1..3 size of template entry size - 1, 10 CoinSpawner::MaxSize

    void Write(BinaryWriter& out) const;
    bool Read(BinaryReader& in);
    void WritePose(BinaryWriter& out) const;
    bool ReadPose(BinaryReader& in);
    bool operator==(const CoinData&) const = default;
};
