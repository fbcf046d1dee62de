// The bootstrap: the one component that lives for the whole run. On waking it
// fixes the frame rate, loads the tables and persistent state in a fixed
// order, starts the company SDKs and the cash-reward SDK, decides whether the
// player is a money user, creates the ad controller, sends the launch
// statistics, starts the A/B test and then the day check every 60 s. The
// money-user flag and the A/B plan it decides live in GameFlags, below every
// part that reads them; statistics go through GameStats::Upload103.
//
// It sits on a scene object of the first scene; a second copy (the scene
// loaded again) destroys itself on waking.
#pragma once

#include <string>

#include "engine/Component.h"

class GameMain : public engine::Component {
public:
    static constexpr const char* KeyFirstGetMoney = "first_get_money"; // int: 1 once the first grant was reported
    static constexpr int kChannelPolls = 101;            // user-type polls of a common player
    static constexpr double kChannelPollInterval = 0.5;  // seconds between polls
    static constexpr double kDayCheckInterval = 60;      // seconds between day checks
    static constexpr int kABTestId = 724;                // the A/B experiment of the plan
    static constexpr const char* kABKey = "difficulty_number";
    static constexpr const char* kABPlanAValue = "001a";  // the value that keeps plan A (exact match)

    static GameMain* s_Instance;
    static std::string dLastExitTime;  // device-clock ticks of the last focus change, as text; empty at first
    static std::string s_StartupError;
    static constexpr bool bOpenLog = false;

    // Why start-up stopped (a shipped table could not be read), or empty; the
    // program reports it and exits.
    static const std::string& StartupError() { return s_StartupError; }
    // Start-up steps 4-7: the economy controller, then the tables it holds,
    // then the player properties (whose first day check reads the pool table
    // and resets a counter of the controller), then the lucky-draw data. The
    // game cannot run without its tables: when one cannot be read, start-up
    // stops there (false) and StartupError() says why.
    static bool InitTablesAndState();
    // The day check, at start-up and every 60 s: the game day, the lucky-draw
    // day and the items' free uses.
    static void CheckRefreshDays();
    // Whole seconds since the last focus change (0 for none), and the clock restarted.
    static int GetGameSecond();
    static void ResetGameSecond();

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
    // The money-user flag or the plan changed: the views that show them refresh.
    static void RefreshUserTypeViews();
    engine::Sequence ChannelPoll();
    engine::Sequence DayCheck();
};
