#include "board/CoinData.h"

#include <cmath>

void CoinData::WritePose(BinaryWriter& out) const {
    for (float f : {posX, posY, posZ, rotX, rotY, rotZ, rotW}) out.Write(f);
}

bool CoinData::ReadPose(BinaryReader& in) {
    float pose[7];
    for (float& f : pose)
        if (!in.Read(f) || !std::isfinite(f)) return false;
    posX = pose[0], posY = pose[1], posZ = pose[2];
    rotX = pose[3], rotY = pose[4], rotZ = pose[5], rotW = pose[6];
    return true;
}

void CoinData::Write(BinaryWriter& out) const {
    WritePose(out);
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
