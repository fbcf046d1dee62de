// Conversions of the cash figures cached by WindfallSDK into what the game
// shows and reports. Never asks the service.
//
//   float dollars = WindfallHelper::GetMyMoneyUS();
//   std::string text = WindfallHelper::GetMoneyFlag() + amount;
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "services/CMoneyType.h"

class WindfallHelper {
public:
    static const std::map<std::string, CMoneyType> f;  // the currency table: "CN" only
    static const std::vector<int> s_JackPotRewardList;

    // The cached cash divided by the cached dollar rate: the cash in US dollars.
    static float GetMyMoneyUS();
    // Dollars in whole tenths, truncated toward zero, counted from whole cents
    // so that an amount such as 0.70 (0.699999988 as a float) gives 7.
    static int64_t TenthsOfDollar(float dollars);
    // The cached units of the player's currency per dollar; 1 when none is cached.
    static float GetMoneyK2();
    // The cached local-currency factor; 1 when none is cached.
    static float GetMoneyK();
    static float GetLocalMoney(float x) { return x * GetMoneyK(); }
    // The dollars still missing to 8 (negative past 8).
    static float GetRestGold() { return 8 - GetMyMoneyUS(); }
    // The cached currency sign; "$" when none is cached.
    static std::string GetMoneyFlag();
    static int GetMoneyType() { return 0; }
    static int GetMoneyType(const std::string& /*currency*/) { return 0; }
    // Removes a uniformly random element from rList and returns it; 0 for an
    // empty list (which stays empty).
    static int GetRandomInList(std::vector<int>& rList);
    // The reward pool `idx` (1-based) is active and not used up.
    static bool IsRewardIDCanUse(int idx);
    // The first five board pools have less than one use left today, together.
    static bool IsShowWarning();
};
