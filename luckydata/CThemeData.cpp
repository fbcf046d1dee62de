/*
 * Chooses what a scratch card shows from its reward ID and theme: a headline face, an icon and
 * nine shuffled cells. Fixed ID ranges select each case, and GetRewardType decides how many main
 * icons enter the grid. The Create methods draw random numbers, so a repeated call can give a
 * different card.
 */
#include "luckydata/CThemeData.h"

#include "engine/Random.h"
#include "luckydata/LuckyDrawCtrl.h"

namespace {

// Uniform whole number in lo..hi, both included.
int RandomBetween(int lo, int hi) { return engine::Random::Range(lo, hi + 1); }

// The remainder keeps the sign of themeID, so ThemeCount is added before the second modulo: -1
// becomes 4, and 7 becomes 2.
size_t ThemeIndex(int themeID) {
    return static_cast<size_t>(((themeID % CThemeData::ThemeCount) + CThemeData::ThemeCount) % CThemeData::ThemeCount);
}

}  // namespace

int CThemeData::CreateFaceID(int rewardID) {
    if (rewardID >= 44 && rewardID <= 46) return RandomBetween(0, 5);
    if (rewardID >= 47 && rewardID <= 50) return -1;
    if (rewardID >= 51 && rewardID <= 59) {
        const bool coin = RandomBetween(0, 1) == 1;  // drawn before the face
        return RandomBetween(0, 5) + (coin ? 10 : 0);
    }
    return 1;
}

int CThemeData::CreateIconID(int rewardID) {
    if (rewardID >= 47 && rewardID <= 50) return RandomBetween(1, 5);
    if (rewardID >= 53 && rewardID <= 59) return RandomBetween(1, 20);
    return RandomBetween(6, 20);
}

int CThemeData::GetFaceValue(int faceID) {
    const auto& list = faceID < 10 ? moneyFaceList : coinFaceList;
    // Face -1 leaves -1 here, fails the range check and gives 1000, the first money amount; face
    // 16 leaves 6 and gives 10000.
    const int entry = faceID % 10;
    return entry >= 0 && static_cast<size_t>(entry) < list.size() ? list[static_cast<size_t>(entry)] : list[0];
}

int CThemeData::GetRewardType(int rewardID) {
    if (rewardID >= 47 && rewardID <= 50) return 1;
    if (rewardID >= 44 && rewardID <= 46) return 2;
    if (rewardID >= 51 && rewardID <= 52) return 3;
    if (rewardID >= 53 && rewardID <= 59) return 4;
    return 0;
}

std::vector<int> CThemeData::CreateIconList(int rewardID, int themeID) {
    std::vector<int> list{0};
    int mainCount = 0;
    switch (GetRewardType(rewardID)) {
        case 1: mainCount = 3; break;
        case 2: mainCount = 2; break;
        case 3: mainCount = 1; break;
        default: break;
    }
    list.insert(list.end(), static_cast<size_t>(mainCount), GetThemeMainIcon(themeID));
    // Each grey icon at most twice, so no grey icon makes a set of three.
    std::vector<int> bag;
    for (int grey : GetGreyIcon(themeID)) bag.insert(bag.end(), 2, grey);
    // The bag starts with eight icons and at most eight cells are open, so it cannot run out. With
    // no main icons, all eight are used.
    while (list.size() < 9) {
        const int pick = engine::Random::Range(0, static_cast<int>(bag.size()));
        list.push_back(bag[static_cast<size_t>(pick)]);
        bag.erase(bag.begin() + pick);
    }
    // Until here the prize cell is always first and the main icons follow it.
    LuckyDrawCtrl::RandomShuffle(list, 0, -1);
    return list;
}

int CThemeData::GetThemeMainIcon(int themeID) { return theme2Icon[ThemeIndex(themeID)][0]; }

std::vector<int> CThemeData::GetGreyIcon(int themeID) {
    const auto& icons = theme2Icon[ThemeIndex(themeID)];
    return std::vector<int>(icons.begin() + 1, icons.end());
}
