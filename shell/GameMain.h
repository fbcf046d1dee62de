// The bootstrap: the one component that lives for the whole run. On waking it
// fixes the frame rate, loads the tables and persistent state in a fixed
// order, starts the company SDKs and the cash-reward SDK, decides whether the
// player is a money user, creates the ad controller, sends the launch
// statistics, starts the A/B test and then the day check every 60 s. It also
// owns the process-wide facts many parts ask for.
//
//   if (GameMain::IsMoneyModel()) ...
//   GameMain::Upload103("push_lv", "", "", std::to_string(level));
//
// It sits on a scene object of the first scene; a second copy (the scene
// loaded again) destroys itself on waking.
#pragma once

#include <string>

#include "engine/Component.h"

class GameMain : public engine::Component {
public:
    static constexpr const char* KeyABplan = "ABplan";                 // int: 0 undecided, 1 plan A, 2 plan B
    static constexpr const char* KeyFirstGetMoney = "first_get_money"; // int: 1 once the first grant was reported
    static constexpr int kChannelPolls = 101;            // user-type polls of a common player
    static constexpr double kChannelPollInterval = 0.5;  // seconds between polls
    static constexpr double kDayCheckInterval = 60;      // seconds between day checks
    static constexpr int kABTestId = 724;                // the A/B experiment of the plan
    static constexpr const char* kABKey = "difficulty_number";
    static constexpr const char* kABPlanAValue = "001a";  // the value that keeps plan A (exact match)

    static GameMain* s_Instance;
    static bool IsMoneyUser;           // decided at each launch, never stored
    static std::string dLastExitTime;  // device-clock ticks of the last focus change, as text; empty at first
    static std::string s_StartupError;
    static constexpr bool bOpenLog = false;

    static bool IsMoneyModel() { return IsMoneyUser; }
    // Why start-up stopped (a shipped table could not be read), or empty; the
    // program reports it and exits.
    static const std::string& StartupError() { return s_StartupError; }
    // "ABplan" (read with default 1) is 2.
    static bool IsABPlanB();
    // One protocol-103 statistics event; empty text for fields that carry nothing.
    static void Upload103(const std::string& operationCode, const std::string& statisticsObject,
                          const std::string& entrance, const std::string& tabId);
    // Whole seconds since the last focus change (0 for none), and the clock restarted.
    static int GetGameSecond();
    static void ResetGameSecond();
    // A user type of 8 or -1 makes a common player.
    static bool IsCommonUserType(int userType) { return userType == 8 || userType == -1; }

    // Reads the user type once more and decides the money-user flag again.
    void UpdateChannel();
    // The cash-reward service's cash-out and detail pages.
    void OnShowWindfall();
    void OnShowWindfall2();
    void AutoFetch() {}

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    void InitSDK();
    void AddADCtrl();
    void SendLaunchStatistics();
    void StartABTest();
    void OnFetchFinish(bool success);
    // The money panels and menu buttons that show the user type and plan.
    static void RefreshUserTypeViews();
    engine::Sequence ChannelPoll();
    engine::Sequence DayCheck();
};
