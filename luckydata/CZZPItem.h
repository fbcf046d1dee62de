// The spin wheel's eight prize faces and the reward IDs each stands for. The
// wheel labels its 20 sectors with faces and stops on a sector whose face
// shows the drawn prize.
//
//   std::vector<int> sectors = CZZPItem::GetRandomList();   // 20 face indices
//   const CZZPItem& face = CZZPItem::ZZPItemList[CZZPItem::GetRewardFaceID(37)];  // 5000 coins
#pragma once

#include <vector>

class CZZPItem {
public:
    int id = 0;
    int type = 0;     // 1 = cash, 2 = coins
    float value = 0;  // the amount written on the sector
    std::vector<int> rewardIDList;  // the reward IDs this face stands for

    // The faces in face-index order.
    static const std::vector<CZZPItem> ZZPItemList;
    // Faces the wheel carries, one per sector.
    static constexpr int SectorCount = 20;
    // The face of reward IDs that no face lists (and of -1): 100 coins.
    static constexpr int DefaultFaceIndex = 7;

    // Each face index twice, plus four drawn at random, shuffled.
    static std::vector<int> GetRandomList();
    // The first face listing rewardID; DefaultFaceIndex when none does.
    static int GetRewardFaceID(int rewardID);
};
