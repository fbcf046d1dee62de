// The company's recommend-dialog Java class, one operation per method.
//
//   KX4RecommenDialogInterfaces::HeartBeat();
#pragma once

#include <string>

// Holds no state, so no instance is needed. className must match the Java class's full name, since
// calls find it by that string.
class KX4RecommenDialogInterfaces {
public:
    static constexpr const char* className = "com.kx4.company.recommenddialog.RecommenDialog";

    static void OnGameResume();
    static void HeartBeat();
    static void EnableLog(bool enableLog);
    static void Set103ProtocolFunID(const std::string& funID);
    static void SetRecommenDialogShowIntervalTime1(int minute);
    static void SetRecommenDialogShowIntervalTime2(int minute);
    // KX4RecommenDialog::Start asks this once, right after OnGameResume.
    static bool GetEnterGameByRecommenDialogFlagAndConsumeIt();
};
