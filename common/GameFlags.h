// The two process-wide switches that gate features across the game: the
// money user (cash-reward queue, lucky-draw and redeem buttons, cash-out
// pages, the paced interstitial, the no-more-cash warning) and the A/B plan B
// (timed shop offers and the shop buttons). The bootstrap decides them; every
// other part reads them here, and views that show them refresh on
// UserTypeChanged.
//
//   if (GameFlags::IsMoneyModel()) coins->AddWindfallReward(rewardID);
//   userTypeChanged_ = GameFlags::UserTypeChanged.Subscribe([this] { CheckBtns(); });
#pragma once

#include "engine/Event.h"

class GameFlags {
public:
    static constexpr const char* KeyABplan = "ABplan";  // int: 0 undecided, 1 plan A, 2 plan B

    static bool IsMoneyUser;  // decided by the bootstrap at each launch, never stored

    static bool IsMoneyModel() { return IsMoneyUser; }
    // "ABplan" (read with default 1) is 2.
    static bool IsABPlanB();
    // A user type of 8 or -1 makes a common player.
    static bool IsCommonUserType(int userType) { return userType == 8 || userType == -1; }

    // The money-user flag or the plan changed; raised by the bootstrap.
    static engine::ProcessEvent<> UserTypeChanged;
};
