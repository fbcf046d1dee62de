#include "board/CoinData.h"

#include <cmath>

void CoinData::Write(BinaryWriter& out) const {
    for (float f : {posX, posY, posZ, rotX, rotY, rotZ, rotW}) out.Write(f);
    out.Write(coinValue);
    out.Write(static_cast<int32_t>(typeOfCoin));
    out.Write(id);
    out.Write(spawnID);
    out.Write(objectName);
    out.Write(coinID);
    out.Write(rewardID);
    out.Write(coinSize);
}

bool CoinData::Read(BinaryReader& in) {
    int32_t kind = 0;
    // Any kind value is kept: kinds outside the list simply have no effect.
    const bool ok = in.Read(posX) && in.Read(posY) && in.Read(posZ) && in.Read(rotX) && in.Read(rotY) &&
                    in.Read(rotZ) && in.Read(rotW) && in.Read(coinValue) && in.Read(kind) && in.Read(id) &&
                    in.Read(spawnID) && in.Read(objectName) && in.Read(coinID) && in.Read(rewardID) &&
                    in.Read(coinSize);
    typeOfCoin = static_cast<Effect>(kind);
    // A pose that is not a number would poison the whole heap in the physics step.
    for (float f : {posX, posY, posZ, rotX, rotY, rotZ, rotW})
        if (!std::isfinite(f)) return false;
    return ok;
}
