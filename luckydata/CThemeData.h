// The scratch cards' faces and icons: which headline a card shows, which
// icon it carries, and the 3 x 3 grid of symbols under its cover.
//
//   int face = CThemeData::CreateFaceID(52);          // a money or a coin decoy face
//   int shown = CThemeData::GetFaceValue(face);       // face 12 shows 8000 coins
//   std::vector<int> grid = CThemeData::CreateIconList(48, 2);  // 9 icons, 0 = the prize cell
//
// A face ID is -1 (the card shows its real prize), 0..9 (a money face) or
// 10..19 (a coin face). Icon numbers name the sprites "cardIcon" + number.
// Each of the five themes has a main icon and four grey icons.
#pragma once

#include <array>
#include <vector>

class CThemeData {
public:
    static constexpr std::array<int, 6> moneyFaceList{1000, 500, 200, 100, 50, 10};      // face IDs 0..5
    static constexpr std::array<int, 6> coinFaceList{10000, 15000, 8000, 5000, 50000, 100000};  // face IDs 10..15
    static constexpr int ThemeCount = 5;
    // Per theme: its main icon, then its four grey icons.
    static constexpr std::array<std::array<int, 5>, ThemeCount> theme2Icon{{
        {1, 6, 15, 16, 21},
        {2, 10, 11, 20, 22},
        {4, 7, 8, 13, 23},
        {5, 12, 17, 18, 24},
        {3, 9, 14, 19, 25},
    }};

    static int CreateFaceID(int rewardID);
    static int CreateIconID(int rewardID);
    // The amount a face shows; an entry beyond its list gives the list's first.
    static int GetFaceValue(int faceID);

    // 1 for IDs 47-50 (three main icons), 2 for 44-46 (two), 3 for 51-52
    // (one), 4 for 53-59 (none), 0 for any other.
    static int GetRewardType(int rewardID);
    // The nine cells of a card, shuffled: 0 for the prize cell, the theme's
    // main icon as often as the reward type asks, grey icons for the rest
    // (none of them three times).
    static std::vector<int> CreateIconList(int rewardID, int themeID);

    // A theme ID outside 0..4 is taken modulo 5.
    static int GetThemeMainIcon(int themeID);
    static std::vector<int> GetGreyIcon(int themeID);
};
